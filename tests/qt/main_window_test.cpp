#include "main_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include "board_picture.h"
#include "key_map.h"
#include "keys.h"
#include "layout.h"
#include "qt_test_support.h"
#include "scripted_random.h"
#include "start_options.h"
#include "window_font.h"

using fallorix::GameState;
using fallorix::Shape;
using fallorix::qt::MainWindow;
using fallorix::qt::ShowAtStart;
using fallorix::qt::StartMode;
using fallorix::testing::At;
using fallorix::testing::DistinctPalette;
using fallorix::testing::Picture;
using fallorix::testing::ScriptedRandom;

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Rows of the window's picture that hold anything but the window's background, within columns
// [left, right).
std::vector<int> InkedRows(const QImage& img, int left, int right) {
  const QColor bg = DistinctPalette().color(QPalette::Button);
  std::vector<int> rows;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = left; x < right; ++x) {
      if (At(img, x, y) != bg) {
        rows.push_back(y);
        break;
      }
    }
  }
  return rows;
}

void SendKey(QWidget* to, int key, bool autoRepeat = false,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
  QApplication::sendEvent(to, &press);
}

// Fires the fall timer once, as its countdown would.
void Tick(MainWindow& window) {
  QVERIFY(window.Countdown()->isActive());
  QTimerEvent event(window.Countdown()->timerId());
  QApplication::sendEvent(window.Countdown(), &event);
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QApplication::setPalette(DistinctPalette());
    QApplication::setFont(QFont());
  }

  void OpensAt184By244WithTheBoardPanelAtTwentyFifteen() {
    ScriptedRandom random;
    MainWindow window(random);
    window.show();
    QCOMPARE(window.size(), QSize(184, 244));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.Panel()->geometry(), QRect(20, 15, 144, 214));
    QCOMPARE(window.windowTitle(), QStringLiteral("Windows Fallorix"));
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(window.pos(), QPoint(190, 100));
  }

  void LabelBandsHoldWhateverTheDesktopFont_data() {
    QTest::addColumn<QFont>("desktopFont");
    QTest::addColumn<bool>("fillsBand");  // the family has a size whose line is 13 pixels
    QFont big = QApplication::font();
    big.setPointSize(28);
    QFont tiny = QApplication::font();
    tiny.setPointSize(5);
    QFont wide(QStringLiteral("DejaVu Sans Mono"), 14);
    QTest::newRow("default") << QApplication::font() << true;
    QTest::newRow("28 pt") << big << true;
    QTest::newRow("5 pt") << tiny << true;
    QTest::newRow("wide mono") << wide << false;
  }

  // The score line takes rows 0 to 12, the credit line rows 231 to 243, each centred, and
  // nothing of them reaches the board panel.
  void LabelBandsHoldWhateverTheDesktopFont() {
    QFETCH(QFont, desktopFont);
    QFETCH(bool, fillsBand);
    QApplication::setFont(desktopFont);
    ScriptedRandom random;
    MainWindow window(random);
    window.show();
    QCOMPARE(window.ScoreLabel()->geometry(), QRect(0, 0, 184, 13));
    QCOMPARE(window.CreditLabel()->geometry(), QRect(0, 231, 184, 13));
    QCOMPARE(window.ScoreLabel()->text(), QStringLiteral("Score: 0"));
    // The largest size that fits the band, whatever point size the desktop asks for.
    const int lineHeight = QFontMetrics(window.font()).height();
    QVERIFY(lineHeight <= 13);
    if (fillsBand) QCOMPARE(lineHeight, 13);

    const QImage img = Picture(window);
    // Outside the panel's columns only the labels draw.
    for (auto [left, right] : {std::pair{0, 20}, std::pair{164, 184}}) {
      for (int y : InkedRows(img, left, right))
        QVERIFY2(y <= 12 || y >= 231, "ink beside the board");
    }
    const std::vector<int> top = InkedRows(img.copy(0, 0, 184, 15), 0, 184);
    const std::vector<int> bottom = InkedRows(img.copy(0, 229, 184, 15), 0, 184);
    QVERIFY(!top.empty() && top.back() <= 12);
    QVERIFY(!bottom.empty() && bottom.front() >= 2);  // row 231 of the window
    for (const QLabel* label : {window.ScoreLabel(), window.CreditLabel()}) {
      const QImage band = img.copy(label->geometry());
      int left = band.width(), right = -1;
      for (int y = 0; y < band.height(); ++y) {
        for (int x = 0; x < band.width(); ++x) {
          if (At(band, x, y) != DistinctPalette().color(QPalette::Button)) {
            left = std::min(left, x);
            right = std::max(right, x);
          }
        }
      }
      QVERIFY(right >= 0);
      QVERIFY2(std::abs(left - (band.width() - 1 - right)) <= 2, "label text is not centred");
      QVERIFY2(left > 0 && right < band.width() - 1, "label text does not fit its line");
    }
  }

  // The rules' redraw has the screen show the new state before it returns, and leaves nothing
  // for later.
  void RedrawIsOnScreenWhenItReturns() {
    ScriptedRandom random;
    random.QueuePiece(Shape::Square, 0);
    MainWindow window(random);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PaintCounter counter(window.Panel());

    // A pixel of the top edge of board cell (7, 0) as the window shows it.
    auto cellSevenTop = [&] {
      return At(window.screen()->grabWindow(window.winId()).toImage(), 20 + 2 + 100, 15 + 2);
    };
    QCOMPARE(cellSevenTop(), DistinctPalette().color(QPalette::Button));

    GameState moved = window.Rules().State();
    moved.CurCol = 7;
    window.Rules().Restore(moved);
    window.Redraw();
    QCOMPARE(counter.paints, 1);
    QCOMPARE(cellSevenTop(), DistinctPalette().color(QPalette::Light));
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 1);
  }

  // The game's key for each Qt key with the modifiers held, or -1 for a key the window drops.
  void KeyMapping_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("key");
    const int none = Qt::NoModifier;
    QTest::newRow("Pause") << int(Qt::Key_Pause) << none << int(fallorix::Key::Pause);
    QTest::newRow("Left") << int(Qt::Key_Left) << none << int(fallorix::Key::Left);
    QTest::newRow("Up") << int(Qt::Key_Up) << none << int(fallorix::Key::Up);
    QTest::newRow("Right") << int(Qt::Key_Right) << none << int(fallorix::Key::Right);
    QTest::newRow("Down") << int(Qt::Key_Down) << none << int(fallorix::Key::Down);
    // Qt names a letter by its capital, so this is p and P alike; Shift (or Caps Lock) changes
    // nothing, but with Ctrl, Alt or Meta it is a shortcut of someone else's.
    QTest::newRow("P") << int(Qt::Key_P) << none << int(fallorix::Key::Pause);
    QTest::newRow("Shift+P") << int(Qt::Key_P) << int(Qt::ShiftModifier)
                             << int(fallorix::Key::Pause);
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << int(Qt::ControlModifier) << -1;
    QTest::newRow("Alt+P") << int(Qt::Key_P) << int(Qt::AltModifier) << -1;
    QTest::newRow("Meta+P") << int(Qt::Key_P) << int(Qt::MetaModifier) << -1;
    // The arrows and Pause ignore modifiers, as they always have; the keypad's arrows are arrows.
    QTest::newRow("Ctrl+Pause") << int(Qt::Key_Pause) << int(Qt::ControlModifier)
                                << int(fallorix::Key::Pause);
    QTest::newRow("keypad Left") << int(Qt::Key_Left) << int(Qt::KeypadModifier)
                                 << int(fallorix::Key::Left);
    // The apostrophe's and the percent sign's Qt codes are the right and left arrows' codes on
    // Windows; neither they nor the other keys below are the game's.
    QTest::newRow("apostrophe (39)") << int(Qt::Key_Apostrophe) << none << -1;
    QTest::newRow("percent (37)") << int(Qt::Key_Percent) << none << -1;
    QTest::newRow("Home") << int(Qt::Key_Home) << none << -1;
    QTest::newRow("media pause") << int(Qt::Key_MediaPause) << none << -1;
    QTest::newRow("unknown") << int(Qt::Key_unknown) << none << -1;
    QTest::newRow("none") << 0 << none << -1;
  }
  void KeyMapping() {
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(int, key);
    const auto mapped = fallorix::qt::GameKey(qtKey, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(mapped ? int(*mapped) : -1, key);
  }

  // Each press and each auto-repeat is one command, whichever widget the key was sent to.
  void KeysReachTheGameWhereverTheyAreSent() {
    ScriptedRandom random;
    random.QueuePiece(Shape::Square, 0);
    MainWindow window(random);
    window.show();
    QCOMPARE(window.Rules().State().CurCol, 3);
    SendKey(window.Panel(), Qt::Key_Left);
    QCOMPARE(window.Rules().State().CurCol, 2);
    SendKey(window.ScoreLabel(), Qt::Key_Left, true);
    QCOMPARE(window.Rules().State().CurCol, 1);
    SendKey(&window, Qt::Key_Right);
    QCOMPARE(window.Rules().State().CurCol, 2);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(window.Panel(), &release);
    SendKey(window.CreditLabel(), Qt::Key_A);
    QCOMPARE(window.Rules().State().CurCol, 2);

    SendKey(window.Panel(), Qt::Key_Pause);
    QVERIFY(!window.Countdown()->isActive());
    SendKey(window.Panel(), Qt::Key_Pause);
    QVERIFY(window.Countdown()->isActive());
    // A held P repeats as a held Pause does, each repeat a press; Ctrl+P is not the game's.
    SendKey(window.CreditLabel(), Qt::Key_P, true);
    QVERIFY(!window.Countdown()->isActive());
    SendKey(window.CreditLabel(), Qt::Key_P, false, Qt::ControlModifier);
    QVERIFY(!window.Countdown()->isActive());
    SendKey(window.CreditLabel(), Qt::Key_P);
    QVERIFY(window.Countdown()->isActive());
    QCOMPARE(window.Countdown()->interval(), 800);
    SendKey(window.Panel(), Qt::Key_Down);
    QCOMPARE(window.Countdown()->interval(), 70);
    QCOMPARE(window.Countdown()->timerType(), Qt::PreciseTimer);
  }

  void TimerTicksMoveThePieceDown() {
    ScriptedRandom random;
    random.QueuePiece(Shape::Square, 0);
    MainWindow window(random);
    window.show();
    QCOMPARE(window.Rules().State().CurRow, 0);
    Tick(window);
    QCOMPARE(window.Rules().State().CurRow, 1);
  }

  // Shown minimised, the window starts no game and runs no timer until the player restores it;
  // later minimising and restoring does not start another.
  void MinimisedStartWaitsForTheFirstRestore() {
    ScriptedRandom random;
    random.QueuePiece(Shape::Square, 0);
    MainWindow window(random);
    ShowAtStart(window, StartMode::Minimized);
    QVERIFY(window.isVisible());
    QVERIFY(window.windowState() & Qt::WindowMinimized);
    QVERIFY(!window.Rules().State().CurShape);
    QVERIFY(!window.Countdown()->isActive());
    SendKey(&window, Qt::Key_Left);
    QVERIFY(!window.Rules().State().CurShape);

    window.setWindowState(Qt::WindowNoState);
    QCOMPARE(window.Rules().State().CurShape, Shape::Square);
    QVERIFY(window.Countdown()->isActive());
    QCOMPARE(window.Countdown()->interval(), 800);

    SendKey(&window, Qt::Key_Left);
    window.setWindowState(Qt::WindowMinimized);
    window.setWindowState(Qt::WindowNoState);
    QCOMPARE(window.Rules().State().CurCol, 2);
    QCOMPARE(random.reseeds, 2);
  }

  void NormalStartBeginsTheGameOnShow() {
    ScriptedRandom random;
    random.QueuePiece(Shape::Bar, 0);
    MainWindow window(random);
    QVERIFY(!window.Rules().State().CurShape);
    ShowAtStart(window, StartMode::Normal);
    QCOMPARE(window.Rules().State().CurShape, Shape::Bar);
    QCOMPARE(window.Rules().State().CurRow, -1);
    QVERIFY(window.Countdown()->isActive());
  }

  // A launcher's request to start maximised is the one way to a larger window; the score stays
  // on top, the credit at the bottom and the board where it is.
  void MaximisedStartOpensMaximised() {
    ScriptedRandom random;
    MainWindow window(random);
    ShowAtStart(window, StartMode::Maximized);
    QVERIFY(window.windowState() & Qt::WindowMaximized);
    QVERIFY(window.Countdown()->isActive());
    QTRY_VERIFY(window.width() > 184 && window.height() > 244);
    QCOMPARE(window.Panel()->geometry(), QRect(20, 15, 144, 214));
    QCOMPARE(window.ScoreLabel()->geometry(), QRect(0, 0, window.width(), 13));
    QCOMPARE(window.CreditLabel()->geometry(), QRect(0, window.height() - 13, window.width(), 13));
    window.setWindowState(Qt::WindowNoState);
    QCOMPARE(window.size(), QSize(184, 244));
    QCOMPARE(window.minimumSize(), window.maximumSize());
  }

  // Where a minimised start cannot be seen (Wayland), the first game waits for the player to turn
  // to the window: being shown and restored is not enough. The player is in another window while
  // this one is restored, so only the activation itself can start the game.
  void StartOnFirstActivationWaitsForTheFocus() {
    ScriptedRandom random;
    random.QueuePiece(Shape::Square, 0);
    MainWindow window(random);
    window.StartOnFirstActivation();
    ShowAtStart(window, StartMode::Minimized);
    QCoreApplication::processEvents();
    QWidget elsewhere;
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    window.setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    QVERIFY(window.isVisible());
    QVERIFY(!window.isActiveWindow());
    QVERIFY(!window.Rules().State().CurShape);
    QVERIFY(!window.Countdown()->isActive());

    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.Rules().State().CurShape, Shape::Square);
    QVERIFY(window.Countdown()->isActive());
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
