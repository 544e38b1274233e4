#include "accessibility.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <string>
#include <vector>

#include "board_text.h"
#include "main_window.h"
#include "scripted_random.h"

using fallorix::GameState;
using fallorix::Shape;
using fallorix::qt::Announcer;
using fallorix::qt::MainWindow;
using fallorix::testing::ScriptedRandom;

namespace {

// What a screen reader hears of the window: its notification's name each time it is shown, when
// Qt tells the accessibility that it shows. (The offscreen platform has no accessibility of its
// own to tell; tests/screen_reader hears the same through a real screen reader.)
class Listener : public QObject {
 public:
  explicit Listener(QWidget* notification) { notification->installEventFilter(this); }
  std::vector<QString> heard;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(watched);
      if (shown->role() == QAccessible::Notification)
        heard.push_back(shown->text(QAccessible::Name));
    }
    return false;
  }
};

void Press(MainWindow& window, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(window.Panel(), &press);
}

void Tick(MainWindow& window) {
  QTimerEvent event(window.Countdown()->timerId());
  QApplication::sendEvent(window.Countdown(), &event);
}

// The accessible child of `parent` that has the role, or none.
QAccessibleInterface* ChildWithRole(QAccessibleInterface* parent, QAccessible::Role role) {
  for (int i = 0; i < parent->childCount(); ++i) {
    if (parent->child(i)->role() == role) return parent->child(i);
  }
  return nullptr;
}

QString Description(MainWindow& window) {
  return QAccessible::queryAccessibleInterface(window.Panel())->text(QAccessible::Description);
}

// A square at the top of the board whose rows are `rows` from the top, every row below empty.
GameState SquareOver(const std::string& rows) {
  GameState state;
  const std::string error =
      fallorix::testing::ReadBoardLine(rows + std::string(150 - rows.size(), '.'), state);
  if (!error.empty()) qFatal("%s", error.c_str());
  state.CurShape = Shape::Square;
  state.CurCol = 3;
  return state;
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  // A screen reader finds a frame named by the title, and in it the board as a graphic with a name
  // and the state it shows; the score line reads as the text it shows.
  void WindowIsAFrameHoldingANamedBoard() {
    ScriptedRandom random;
    MainWindow window(random);
    window.show();
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&window);
    QCOMPARE(frame->role(), QAccessible::Window);
    QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("Windows Fallorix"));
    QAccessibleInterface* board = ChildWithRole(frame, QAccessible::Graphic);
    QVERIFY(board != nullptr);
    QCOMPARE(board->object(), window.Panel());
    QCOMPARE(board->text(QAccessible::Name), QStringLiteral("Fallorix board"));
    QCOMPARE(board->text(QAccessible::Description), QStringLiteral("in play"));
    QAccessibleInterface* score = QAccessible::queryAccessibleInterface(window.ScoreLabel());
    QCOMPARE(score->role(), QAccessible::StaticText);
    QCOMPARE(score->text(QAccessible::Name), QStringLiteral("Score: 0"));
  }

  // Every change of the score and of the pause is a notification shown afresh; the board's
  // description follows the game into the pause, the game over and the next game.
  void ScorePauseAndGameOverAreTold() {
    ScriptedRandom random;
    random.QueuePiece(Shape::Square, 0);
    MainWindow window(random);
    window.show();
    Listener listener(window.Announcements());
    std::vector<QString>& heard = listener.heard;
    // Dropped, the square completes the bottom row.
    window.Rules().Restore(SquareOver(std::string(14 * 10, '.') + "###..#####"));
    Press(window, Qt::Key_Down);
    for (int ticks = 0; ticks < 20 && window.Rules().State().Score == 0; ++ticks) Tick(window);
    QCOMPARE(heard, std::vector<QString>{QStringLiteral("Score: 10")});

    // Keys that leave the pause as it is say nothing.
    Press(window, Qt::Key_Left);
    Press(window, Qt::Key_Pause);
    QCOMPARE(Description(window), QStringLiteral("paused"));
    Press(window, Qt::Key_Down);
    Press(window, Qt::Key_P);
    QCOMPARE(Description(window), QStringLiteral("in play"));
    QCOMPARE(heard, (std::vector<QString>{QStringLiteral("Score: 10"), QStringLiteral("Paused"),
                                          QStringLiteral("Resumed")}));
    QVERIFY(!(QAccessible::queryAccessibleInterface(window.Announcements())->state().invisible));

    // A square landing on a row 2 pile leaves the next square no room.
    heard.clear();
    GameState piled = SquareOver(std::string(2 * 10, '.') + "...##.....");
    piled.Score = window.Rules().State().Score;
    window.Rules().Restore(piled);
    Tick(window);
    QVERIFY(window.MessageBox() != nullptr);
    QCOMPARE(Description(window), QStringLiteral("game over"));
    // The fall stops at the game over, and that is no pause.
    QCOMPARE(heard, std::vector<QString>{});
    window.MessageBox()->button(QMessageBox::Ok)->click();
    QCOMPARE(Description(window), QStringLiteral("in play"));
    QCOMPARE(heard, std::vector<QString>{QStringLiteral("Score: 0")});
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
