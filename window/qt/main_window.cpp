#include "main_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include "accessibility.h"
#include "board_painting.h"
#include "key_map.h"
#include "layout.h"
#include "maximise_requests.h"
#include "message_box.h"
#include "on_wayland.h"
#include "system_colors.h"
#include "texts.h"
#include "window_font.h"
#include "window_hints.h"

namespace fallorix::qt {

MainWindow::MainWindow(RandomSource& random, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      boardPanel_(new BoardPanel(this)),
      fallTimer_(new QTimer(this)),
      scoreLabel_(new QLabel(this)),
      creditLabel_(new QLabel(this)),
      announcer_((InstallAccessibleRoles(), new Announcer(this))),
      game_(*this, random) {
  setWindowTitle(QString::fromUtf8(layout::kTitle));
  move(layout::kWindowLeft, layout::kWindowTop);
  // The window is button face, like the panel, and follows the desktop's colours when they change.
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  // A little room at each end keeps the credit line clear of the window's edges.
  setFont(WindowFont(QApplication::font(), layout::kLineHeight, layout::kClientWidth - 8,
                     QString::fromUtf8(layout::kCredit)));

  boardPanel_->onPainted = [this] { PaintBoard(); };

  fallTimer_->setTimerType(Qt::PreciseTimer);
  connect(fallTimer_, &QTimer::timeout, this, [this] { OnFallTimer(); });

  scoreLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scoreLabel_->setText(QString::fromStdString(ScoreCaption(0)));
  creditLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  creditLabel_->setText(QString::fromUtf8(layout::kCredit));
  boardPanel_->setAccessibleName(QStringLiteral("Fallorix board"));
  DescribeBoard();

  // Every key pressed in this window reaches OnKey first, whichever widget has the focus.
  qApp->installEventFilter(this);

  LayOut();
}

MainWindow::~MainWindow() {
  qApp->removeEventFilter(this);
  // A box still up goes first, while the game its dismissal would call back still exists. Only
  // that call back is cut: whatever else watches the box, Qt's accessibility cache among them,
  // must still hear it go, or a later box at the same address is handed the dead one's entry.
  if (messageBox_) {
    QObject::disconnect(messageBox_, &QDialog::finished, nullptr, nullptr);
    delete messageBox_.data();
  }
}

void MainWindow::LayOut() {
  boardPanel_->setGeometry(layout::kPanel.left, layout::kPanel.top, layout::kPanel.width,
                           layout::kPanel.height);
  setFixedSize(layout::kClientWidth, layout::kClientHeight);
  // The panel paints every one of its pixels, so Qt need not erase it first.
  boardPanel_->setAttribute(Qt::WA_OpaquePaintEvent);
}

void MainWindow::PaintBoard() {
  QPainter* canvas = boardPanel_->Canvas();
  // Qt paints a widget only inside its paint cycle: called from outside one, this has the panel
  // repainted at once, which calls it back with the canvas in place.
  if (canvas == nullptr) {
    boardPanel_->repaint();
    return;
  }
  qt::PaintBoard(*canvas, game_.State(), boardPanel_->size(),
                 SystemColorsOf(boardPanel_->palette()));
}

void MainWindow::OnFallTimer() {
  game_.Tick();
  DescribeBoard();
}

void MainWindow::OnKey(const QKeyEvent& event) {
  const auto key = GameKey(event.key(), event.modifiers());
  if (!key) return;
  const bool wasPaused = Paused(game_);
  game_.KeyDown(*key);
  if (Paused(game_) != wasPaused) {
    announcer_->Announce(wasPaused ? QStringLiteral("Resumed") : QStringLiteral("Paused"));
  }
  DescribeBoard();
}

// The board's description says in words what the player sees it do.
void MainWindow::DescribeBoard() {
  const QString words = GameStateWords(game_);
  if (boardPanel_->accessibleDescription() != words) boardPanel_->setAccessibleDescription(words);
}

void MainWindow::AllowMaximizedStart() {
  setMinimumSize(layout::kClientWidth, layout::kClientHeight);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void MainWindow::StartCountdown(int ms) {
  fallTimer_->start(ms);
}

void MainWindow::StopCountdown() {
  fallTimer_->stop();
}

void MainWindow::SetScoreCaption(const std::string& caption) {
  const QString text = QString::fromStdString(caption);
  if (scoreLabel_->text() == text) return;
  scoreLabel_->setText(text);
  announcer_->Announce(text);
}

void MainWindow::ShowMessage(const std::string& text) {
  DescribeBoard();
  messageBox_ = OpenMessageBox(text, this, [this] {
    game_.MessageDismissed();
    DescribeBoard();
  });
}

// The board is painted before the redraw returns, so the screen shows each move as the rules make
// it.
void MainWindow::Redraw() {
  PaintBoard();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  if (static_cast<QWidget*>(watched)->window() != this) return false;
  // Taken here, the press is not passed on to parent widgets, each of which would see it again.
  OnKey(*static_cast<QKeyEvent*>(event));
  return true;
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The desktop's maximise and full-screen requests lay the window out as the maximised start does.
  OnMaximiseRequest(*this, [this] { AllowMaximizedStart(); });
  // A Wayland compositor is asked to minimise a window but never tells whether it did, and Qt
  // reports the window as not minimised at once: shown minimised there, the window starts its
  // first game when the player first turns to it.
  if (!game_.Started() && (windowState() & Qt::WindowMinimized) && OnWayland()) {
    StartOnFirstActivation();
  }
  // Shown at its fixed size, the window asks the window manager for no maximise button.
  if (minimumSize() == maximumSize()) ForbidResizing(*this);
  ShowIfSeen();
}

void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) ShowIfSeen();
  if (event->type() != QEvent::WindowStateChange) return;
  if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) FixSize();
  ShowIfSeen();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The score line keeps to the top of the window and the credit line to its bottom.
  scoreLabel_->setGeometry(0, 0, width(), layout::kLineHeight);
  // A screen reader that shows where an announcement is finds it on the score line.
  announcer_->setGeometry(scoreLabel_->geometry());
  creditLabel_->setGeometry(0, height() - layout::kLineHeight, width(), layout::kLineHeight);
}

void MainWindow::FixSize() {
  setFixedSize(layout::kClientWidth, layout::kClientHeight);
  if (testAttribute(Qt::WA_WState_Created)) ForbidResizing(*this);
}

void MainWindow::StartOnFirstActivation() {
  awaitsActivation_ = true;
}

// The first game starts when the player first sees the window: a window shown minimised waits
// until it is restored (or, where that cannot be seen, first activated). It starts once per run;
// minimising and restoring later changes nothing.
void MainWindow::ShowIfSeen() {
  if (!isVisible() || (windowState() & Qt::WindowMinimized)) return;
  if (awaitsActivation_ && !isActiveWindow()) return;
  game_.StartFirstGame();
  DescribeBoard();
}

}  // namespace fallorix::qt
