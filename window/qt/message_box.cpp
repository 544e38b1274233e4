#include "message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QProxyStyle>
#include <QScreen>
#include <QShowEvent>
#include <QStyleFactory>
#include <QWindow>
#include <utility>

#include "maximise_requests.h"
#include "message_text.h"
#include "on_wayland.h"
#include "window_hints.h"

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

constexpr Qt::WindowFlags kBoxFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The narrowest box whose title bar shows the whole title: title bars draw their text in a font
// of up to 14 pixels, some centred between the window's icon and three buttons (about 80 pixels
// on either side), others after the icon and before the close button.
int TitleBarWidth(const QString& title) {
  QFont font = QGuiApplication::font();
  font.setPixelSize(14);
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title) + 2 * 80;
}

QMargins FrameOf(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                  frame.right() - client.right(), frame.bottom() - client.bottom());
}

// The frame a desktop will draw around a box that is not shown yet: its own once it has one,
// until then that of its parent, which has the same title bar and borders.
QMargins ExpectedFrame(const QWidget& box) {
  const QWidget* parent = box.parentWidget();
  const QMargins own = FrameOf(box);
  if (!own.isNull() || parent == nullptr || !parent->isVisible()) return own;
  return FrameOf(*parent);
}

// The box takes its final size only while it is being shown, so it centres itself then.
class CentredMessageBox : public QMessageBox {
 public:
  CentredMessageBox(const QString& text, QWidget* parent)
      : QMessageBox(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::NoButton, parent, kBoxFlags) {
    // One style for every box's row of buttons, kept for the rest of the run; a widget's style
    // is its own, not its children's, so it goes on the row, and the button comes after it.
    static QStyle* const plainButtons = new PlainButtonsStyle;
    if (auto* buttons = findChild<QDialogButtonBox*>()) buttons->setStyle(plainButtons);
    setStandardButtons(QMessageBox::Ok);
    if (parent != nullptr) parent->installEventFilter(this);
    // OK, Enter and Escape press the button before the box is hidden: a box that has the keyboard
    // hands it to the game's window then, through the window manager on X11. Left to itself once
    // the box is gone, a window manager gives the keyboard to the window it focused last, which
    // may be another program's.
    connect(this, &QMessageBox::buttonClicked, this, [this] {
      QWidget* game = parentWidget();
      if (!isActiveWindow() || game == nullptr || !game->isVisible()) return;
      game->raise();
      if (!ActivateFrom(*game, *this)) game->activateWindow();
    });
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    ForbidResizing(*this);
    KeepOffTaskBar(*this);
    // Qt's own title bar on Wayland has a maximise button on every window, the box's too: the box
    // takes the size it is given while maximised and its own size again after.
    OnMaximiseRequest(*this, [this] {
      if (!fixedSize_.isValid()) fixedSize_ = size();
      setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    });
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QMargins frame = ExpectedFrame(*this);
    const QPoint framePos = CentredFramePosition(screen->availableGeometry(), size(), frame);
    // move() places the frame as far as Qt knows it, which before the window manager has framed
    // the box is nothing but the client: so the client is placed where it will sit in the frame.
    const QPoint knownOffset = geometry().topLeft() - pos();
    move(framePos + QPoint(frame.left(), frame.top()) - knownOffset);
  }

  // The player turned to the box: a minimised game comes back beneath it, in the state it had
  // before, so the board the score was made on shows; the box stays over it with the focus.
  void BringBackAMinimisedGame() {
    QWidget* game = parentWidget();
    if (game == nullptr || !(game->windowState() & Qt::WindowMinimized)) return;
    game->setWindowState(game->windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
  }

  // Back to its own size only once the desktop has taken the box out of the maximised state:
  // a size of its own while still maximised ends the connection too.
  void changeEvent(QEvent* event) override {
    QMessageBox::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
      BringBackAMinimisedGame();
      StopAskingForAttention(*this);
      if (parentWidget() != nullptr) StopAskingForAttention(*parentWidget());
    }
    // Minimised along with the game, the box has been taken on by the window manager.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
      AcceptFocus();
    }
    if (event->type() != QEvent::WindowStateChange || !fixedSize_.isValid()) return;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    setFixedSize(std::exchange(fixedSize_, QSize()));
  }

 public:
  // Opens the box without taking the focus. Qt asks the desktop to activate every modal window
  // it shows, so this box is not modal: it keeps the player's keys and clicks from the game's
  // window itself until it is dismissed, and takes the focus when the player turns to the game or
  // clicks the box. Some X11 window managers focus every window they map whatever it asks, so the
  // box refuses the focus until then. A Wayland compositor does too, and a client cannot ask it
  // not to: there the box waits, unseen, until the player turns to the game.
  void OpenInBackground() {
    setWindowModality(Qt::NonModal);
    setAttribute(Qt::WA_ShowWithoutActivating);
    guardsGame_ = true;
    qApp->installEventFilter(this);
    connect(this, &QDialog::finished, this, [this] {
      qApp->removeEventFilter(this);
      guardsGame_ = false;
    });
    if (!OnWayland()) {
      setWindowFlag(Qt::WindowDoesNotAcceptFocus);
      show();
      windowHandle()->installEventFilter(this);
      QApplication::alert(this);
    }
    QApplication::alert(parentWidget());
  }

 protected:
  // The box refuses the focus only until the window manager has taken it on, shown or minimised,
  // by which time it has decided not to focus it: from then on, whichever way the player turns to
  // it, its own entry in an Alt+Tab list among them, the box takes the keyboard the first time.
  void AcceptFocus() {
    if (!(windowFlags() & Qt::WindowDoesNotAcceptFocus)) return;
    // Told to the window system without hiding the box, as setWindowFlags() would.
    overrideWindowFlags(windowFlags() & ~Qt::WindowDoesNotAcceptFocus);
    if (QWindow* window = windowHandle()) {
      window->setFlags(window->flags() & ~Qt::WindowDoesNotAcceptFocus);
    }
  }

  void TakeFocus() {
    AcceptFocus();
    show();
    raise();
    activateWindow();
  }

  // A window manager minimises the dialogs of a window it minimises along with it, but not a box
  // that it maps a moment after, as when the game ends in the instant its window is minimised and
  // opens its box before it has heard of that: the box then follows the game itself. The player
  // finds the two together when turning back to the game, as when the game ends minimised.
  void FollowTheGameIntoMinimised() {
    const QWidget* game = parentWidget();
    if (guardsGame_ || !isVisible() || !(game->windowState() & Qt::WindowMinimized)) return;
    if (!(windowState() & Qt::WindowMinimized)) showMinimized();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == windowHandle()) {
      // Shown on the screen, the box has been taken on by the window manager.
      if (event->type() == QEvent::Expose && windowHandle()->isExposed()) AcceptFocus();
      return false;
    }
    if (watched == parentWidget() && event->type() == QEvent::WindowStateChange) {
      FollowTheGameIntoMinimised();
    }
    if (!guardsGame_ || !watched->isWidgetType()) return false;
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    if (window == this) {
      if (event->type() == QEvent::MouseButtonPress) TakeFocus();
      return false;
    }
    if (window != parentWidget()) return false;
    switch (event->type()) {
      case QEvent::WindowActivate:
        if (watched == parentWidget()) TakeFocus();
        return false;
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        return true;
      default:
        return false;
    }
  }

 private:
  QSize fixedSize_;
  bool guardsGame_ = false;
};

}  // namespace

QPoint CentredFramePosition(const QRect& area, const QSize& client, const QMargins& frame) {
  const QSize outer = client.grownBy(frame);
  return area.topLeft() +
         QPoint((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2);
}

std::unique_ptr<QMessageBox> CreateMessageBox(const std::string& text, QWidget* parent) {
  auto box =
      std::make_unique<CentredMessageBox>(QString::fromStdString(WithNewlines(text)), parent);
  box->setTextFormat(Qt::PlainText);
  box->setWindowModality(Qt::ApplicationModal);
  box->setDefaultButton(QMessageBox::Ok);
  box->setEscapeButton(QMessageBox::Ok);
  // The box sizes itself to its contents when shown; a text line that wide keeps it that wide.
  if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    label->setMinimumWidth(TitleBarWidth(box->windowTitle()));
  }
  return box;
}

QMessageBox* OpenMessageBox(const std::string& text, QWidget* parent,
                            std::function<void()> dismissed) {
  auto* box = static_cast<CentredMessageBox*>(CreateMessageBox(text, parent).release());
  QObject::connect(box, &QDialog::finished, box, [box, dismissed = std::move(dismissed)] {
    box->deleteLater();
    if (dismissed) dismissed();
  });
  // A game that ends while the player is in another program leaves the keyboard there. A window
  // being minimised counts as left: Qt hears that the window manager has minimised it a moment
  // before it hears that the window has lost the focus.
  if (parent != nullptr &&
      (!parent->isActiveWindow() || (parent->windowState() & Qt::WindowMinimized))) {
    box->OpenInBackground();
  } else {
    box->show();
  }
  return box;
}

}  // namespace fallorix::qt
