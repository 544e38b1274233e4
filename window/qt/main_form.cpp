#include "main_form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include "board_image.h"
#include "form_font.h"
#include "key_map.h"
#include "layout.h"
#include "maximise_requests.h"
#include "message_box.h"
#include "system_colors.h"
#include "texts.h"
#include "window_hints.h"

namespace layout = fallorix::layout;

TfrmMain::TfrmMain(fallorix::RandomSource& random, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      pnl(new TZelkPanel(this)),
      tmr(new QTimer(this)),
      lb(new QLabel(this)),
      Label1(new QLabel(this)),
      game_(*this, random) {
  // The window's stored settings; FormCreate replaces the sizes before anything is shown.
  setWindowTitle(QString::fromUtf8(layout::kTitle));
  move(layout::kFormLeft, layout::kFormTop);
  resize(259, 255);
  // The form is button face, like the panel, and follows the desktop's colours when they change.
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  // A little room at each end keeps the credit line clear of the window's edges.
  setFont(fallorix::qt::FormFont(QApplication::font(), layout::kLineHeight,
                                 layout::kClientWidth - 8, QString::fromUtf8(layout::kCredit)));

  pnl->SetBevelInner(fallorix::qt::BevelPanel::Bevel::Lowered);
  pnl->setGeometry(8, 8, 185, 161);
  pnl->OnPainted = [this](QObject* Sender) { pnlPainted(Sender); };

  tmr->setTimerType(Qt::PreciseTimer);
  connect(tmr, &QTimer::timeout, this, [this] { tmrTimer(tmr); });

  lb->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  lb->setText(QString::fromStdString(fallorix::ScoreCaption(0)));
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label1->setText(QString::fromUtf8(layout::kCredit));

  // Every key pressed in this window reaches FormKeyDown first, whichever widget has the focus.
  qApp->installEventFilter(this);

  FormCreate(this);
}

TfrmMain::~TfrmMain() {
  qApp->removeEventFilter(this);
}

void TfrmMain::FormCreate(QObject*) {
  pnl->resize(layout::kPanelWidth, pnl->height());
  const int clientWidth = pnl->width() + 40;
  pnl->move(layout::kPanel.left, layout::kPanel.top);
  pnl->resize(pnl->width(), layout::kPanelHeight);
  const int clientHeight = pnl->height() + 30;
  setFixedSize(clientWidth, clientHeight);
  // The panel paints every one of its pixels, so Qt need not erase it first.
  pnl->setAttribute(Qt::WA_OpaquePaintEvent);
}

void TfrmMain::pnlPainted(QObject*) {
  QPainter* canvas = pnl->Canvas();
  // Qt paints a widget only inside its paint cycle: called from outside one, the handler has the
  // panel repainted at once, which calls it back with the canvas in place.
  if (canvas == nullptr) {
    pnl->repaint();
    return;
  }
  fallorix::qt::PaintBoard(*canvas, game_.State(), pnl->size(),
                           fallorix::qt::SystemColorsOf(pnl->palette()));
}

void TfrmMain::FormShow(QObject*) {
  game_.NewGame();
}

void TfrmMain::tmrTimer(QObject*) {
  game_.Tick();
}

void TfrmMain::FormKeyDown(QObject*, fallorix::Key key, Qt::KeyboardModifiers) {
  game_.KeyDown(key);
}

void TfrmMain::AllowMaximizedStart() {
  setMinimumSize(layout::kClientWidth, layout::kClientHeight);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TfrmMain::StartCountdown(int ms) {
  tmr->start(ms);
}

void TfrmMain::StopCountdown() {
  tmr->stop();
}

void TfrmMain::SetScoreCaption(const std::string& caption) {
  lb->setText(QString::fromStdString(caption));
}

void TfrmMain::ShowMessage(const std::string& text) {
  fallorix::qt::ShowMessageBox(text, this);
}

// The redraw is the panel's handler called at once; without one, the panel is repainted plain
// rather than the empty handler being called.
void TfrmMain::Redraw() {
  if (pnl->OnPainted) {
    pnl->OnPainted(this);
  } else {
    pnl->repaint();
  }
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  if (static_cast<QWidget*>(watched)->window() != this) return false;
  // Taken here, the press is not passed on to parent widgets, each of which would see it again.
  if (const auto key = fallorix::qt::GameKey(static_cast<QKeyEvent*>(event)->key())) {
    FormKeyDown(this, *key, static_cast<QKeyEvent*>(event)->modifiers());
  }
  return true;
}

void TfrmMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The desktop's maximise and full-screen requests lay the window out as the maximised start does.
  fallorix::qt::OnMaximiseRequest(*this, [this] { AllowMaximizedStart(); });
  // A Wayland compositor is asked to minimise a window but never tells whether it did, and Qt
  // reports the window as not minimised at once: shown minimised there, the window starts its
  // first game when the player first turns to it.
  if (!shown_ && (windowState() & Qt::WindowMinimized) &&
      QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
    StartOnFirstActivation();
  }
  // Shown at its fixed size, the window asks the window manager for no maximise button.
  if (minimumSize() == maximumSize()) fallorix::qt::ForbidResizing(*this);
  ShowIfSeen();
}

void TfrmMain::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) ShowIfSeen();
  if (event->type() != QEvent::WindowStateChange) return;
  if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) FixSize();
  ShowIfSeen();
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The score line keeps to the top of the window and the credit line to its bottom.
  lb->setGeometry(0, 0, width(), layout::kLineHeight);
  Label1->setGeometry(0, height() - layout::kLineHeight, width(), layout::kLineHeight);
}

void TfrmMain::FixSize() {
  setFixedSize(layout::kClientWidth, layout::kClientHeight);
  if (testAttribute(Qt::WA_WState_Created)) fallorix::qt::ForbidResizing(*this);
}

void TfrmMain::StartOnFirstActivation() {
  awaitsActivation_ = true;
}

// The first game starts when the player first sees the window: a window shown minimised waits
// until it is restored (or, where that cannot be seen, first activated). It starts once per run;
// minimising and restoring later changes nothing.
void TfrmMain::ShowIfSeen() {
  if (shown_ || !isVisible() || (windowState() & Qt::WindowMinimized)) return;
  if (awaitsActivation_ && !isActiveWindow()) return;
  shown_ = true;
  FormShow(this);
}
