#include "message_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QShowEvent>
#include <QStyleFactory>

#include "message_text.h"

namespace fallorix::qt {
namespace {

// The application's style, except that dialog buttons carry no icon: the box's OK button is
// plain, as the box itself has no icon either, and the style need not look the standard OK icon
// up in the desktop's icon theme, which was most of what the box's first showing cost.
class PlainButtonsStyle : public QProxyStyle {
 public:
  PlainButtonsStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

// The box takes its final size only while it is being shown, so it centres itself then.
class CentredMessageBox : public QMessageBox {
 public:
  CentredMessageBox(const QString& text, QScreen* screen)
      : QMessageBox(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::NoButton),
        screen_(screen) {
    // One style for every box's row of buttons, kept for the rest of the run; a widget's style
    // is its own, not its children's, so it goes on the row, and the button comes after it.
    static QStyle* const plainButtons = new PlainButtonsStyle;
    if (auto* buttons = findChild<QDialogButtonBox*>()) buttons->setStyle(plainButtons);
    setStandardButtons(QMessageBox::Ok);
  }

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
  return box;
}

void ShowMessageBox(const std::string& text, QScreen* screen) {
  CreateMessageBox(text, screen)->exec();
}

}  // namespace fallorix::qt
