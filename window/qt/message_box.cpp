#include "message_box.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "message_text.h"

namespace fallorix::qt {
namespace {

// The box takes its final size only while it is being shown, so it centres itself then.
class CentredMessageBox : public QMessageBox {
 public:
  CentredMessageBox(const QString& text, QScreen* screen)
      : QMessageBox(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok),
        screen_(screen) {}

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    QScreen* screen = screen_ ? screen_.data() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }

 private:
  QPointer<QScreen> screen_;
};

}  // namespace

std::unique_ptr<QMessageBox> CreateMessageBox(const std::string& text, QScreen* screen) {
  auto box =
      std::make_unique<CentredMessageBox>(QString::fromStdString(WithNewlines(text)), screen);
  box->setTextFormat(Qt::PlainText);
  box->setWindowModality(Qt::ApplicationModal);
  box->setDefaultButton(QMessageBox::Ok);
  box->setEscapeButton(QMessageBox::Ok);
  // A plain button, as the box itself has no icon either.
  box->button(QMessageBox::Ok)->setIcon(QIcon());
  return box;
}

void ShowMessageBox(const std::string& text, QScreen* screen) {
  CreateMessageBox(text, screen)->exec();
}

}  // namespace fallorix::qt
