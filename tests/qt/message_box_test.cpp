#include "message_box.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include "application_names.h"
#include "board_picture.h"
#include "main_window.h"
#include "qt_test_support.h"
#include "scripted_random.h"

using fallorix::GameState;
using fallorix::Shape;
using fallorix::qt::CreateMessageBox;
using fallorix::qt::MainWindow;
using fallorix::qt::OpenMessageBox;
using fallorix::testing::ScriptedRandom;

namespace {

// A style that gives every dialog button an icon, as some desktops' themes do, and draws every
// standard icon as a plain red square, a colour nothing else in the box has.
class RedIconStyle : public QProxyStyle {
 public:
  RedIconStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
  QIcon standardIcon(StandardPixmap, const QStyleOption*, const QWidget*) const override {
    QPixmap red(32, 32);
    red.fill(Qt::red);
    return QIcon(red);
  }
};

int RedPixels(const QImage& picture) {
  int count = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) count += picture.pixelColor(x, y) == Qt::red;
  }
  return count;
}

// A square resting on the floor and one settled cell in row 1: the next square, drawn at the top,
// covers that cell, so the game ends when this one settles.
GameState SquareOnTheFloorUnderACellAtTheTop() {
  GameState state = fallorix::testing::BoardFromRows({{1, {"...#......"}}});
  state.CurShape = Shape::Square;
  state.CurCol = 3;
  state.CurRow = 13;
  return state;
}

}  // namespace

class MessageBoxTest : public QObject {
  Q_OBJECT

 private slots:
  // Named the way the program names itself, so the title below is the program's.
  void initTestCase() { fallorix::qt::NameApplication(); }

  void GameOverBoxShowsTwoLinesOneButtonNoIcon() {
    auto box = CreateMessageBox("Game Over\r\nTotal Score: 30", nullptr);
    QCOMPARE(box->text(), QStringLiteral("Game Over\nTotal Score: 30"));
    QCOMPARE(box->windowTitle(), QStringLiteral("Windows Fallorix"));
    QCOMPARE(box->icon(), QMessageBox::NoIcon);
    QCOMPARE(box->buttons().size(), 1);
    QCOMPARE(box->standardButton(box->buttons().front()), QMessageBox::Ok);
    QCOMPARE(box->escapeButton(), box->buttons().front());
    QCOMPARE(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Ok));
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
  }

  // Many desktops' styles put icons on dialog buttons, found in the icon theme at a cost far
  // above the rest of the box's first showing; the box's plain button must not ask for one.
  void OkButtonLooksUpNoIcon() {
    struct IconCountingStyle : QProxyStyle {
      using QProxyStyle::QProxyStyle;
      mutable int lookUps = 0;
      int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                    QStyleHintReturn* returned) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
      }
      QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                         const QWidget* widget) const override {
        ++lookUps;
        return QProxyStyle::standardIcon(icon, option, widget);
      }
    };
    const QString previous = QApplication::style()->name();
    auto* style = new IconCountingStyle(QStyleFactory::create(previous));
    QApplication::setStyle(style);
    auto box = CreateMessageBox("Game Over\r\nTotal Score: 30", nullptr);
    box->show();
    QCOMPARE(style->lookUps, 0);
    QVERIFY(box->buttons().front()->icon().isNull());
    box.reset();
    QApplication::setStyle(QStyleFactory::create(previous));
  }

  // What the player sees has no icon, neither in the box nor on its button, even with a theme
  // that puts icons on dialog buttons.
  void NoIconPictureWhateverTheTheme() {
    QApplication::setStyle(new RedIconStyle);
    const auto pictureOf = [](QMessageBox& box) {
      box.show();
      const QImage picture = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
      box.hide();
      return picture;
    };
    const QImage game = pictureOf(*CreateMessageBox("Game Over\r\nTotal Score: 30", nullptr));
    // The style's icons do show where a box has them.
    QMessageBox withIcons(QMessageBox::Information, QString(), QStringLiteral("Game Over"),
                          QMessageBox::Ok);
    const QImage other = pictureOf(withIcons);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QVERIFY(RedPixels(other) > 2 * 16 * 16);
    QCOMPARE(RedPixels(game), 0);
  }

  // The box is a dialog of the game's window, so a desktop keeps it over the game and off the
  // task bar; it can be closed but neither minimised nor maximised; and it is wide enough for a
  // title bar to show the whole title: the title in a 14-pixel bold font, with room for an icon
  // or three buttons of 24 pixels on either side.
  void ADialogOfTheGameWideEnoughForItsTitle() {
    ScriptedRandom random;
    MainWindow window(random);
    window.show();
    auto box = CreateMessageBox("Game Over\r\nTotal Score: 0", &window);
    QCOMPARE(box->parentWidget(), &window);
    QCOMPARE(box->windowType(), Qt::Dialog);
    const Qt::WindowFlags flags = box->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    box->show();
    QFont titleFont = QApplication::font();
    titleFont.setPixelSize(14);
    titleFont.setBold(true);
    const int title = QFontMetrics(titleFont).horizontalAdvance(QStringLiteral("Windows Fallorix"));
    QVERIFY2(box->width() >= title + 2 * 3 * 24,
             qPrintable(QStringLiteral("the box is %1 pixels wide").arg(box->width())));
  }

  // Shown for the game, the box is centred on the screen, not over the game's window as Qt
  // places a dialog of a window by itself.
  void CentredOnTheScreenNotOnTheGame() {
    ScriptedRandom random;
    MainWindow window(random);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.pos(), QPoint(190, 100));
    QMessageBox* box = OpenMessageBox("Game Over\r\nTotal Score: 0", &window, {});
    const QPoint offCentre =
        box->frameGeometry().center() - box->screen()->availableGeometry().center();
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QStringLiteral("off by %1, %2").arg(offCentre.x()).arg(offCentre.y())));
  }

  // A game that ends while another window is active opens its box without asking for the focus
  // (not modal: Qt asks the desktop to activate every modal window it shows). While it is up the
  // game's window takes no keys; once the box has the focus (the offscreen platform gives it at
  // once), a minimised game is back beneath it, maximised again if it was.
  // Minimised, as the window manager has the game while another window has the focus, or while
  // the game is still the active window: Qt hears of the minimising before the loss of the focus.
  void OpensInTheBackground_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("otherActive");
    QTest::newRow("normal") << int(Qt::WindowNoState) << true;
    QTest::newRow("maximised") << int(Qt::WindowMaximized) << true;
    QTest::newRow("still active") << int(Qt::WindowNoState) << false;
  }
  void OpensInTheBackground() {
    QFETCH(int, before);
    QFETCH(bool, otherActive);
    ScriptedRandom random;
    random.QueuePiece(Shape::Square, 0);
    MainWindow window(random);
    window.setWindowState(Qt::WindowStates(before));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget other;
    if (otherActive) {
      other.show();
      other.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    window.setWindowState(window.windowState() | Qt::WindowMinimized);
    if (!otherActive) QVERIFY(window.isActiveWindow());
    GameState state = SquareOnTheFloorUnderACellAtTheTop();
    window.Rules().Restore(state);
    random.QueuePiece(Shape::Square, 0);
    random.QueuePiece(Shape::T, 2);

    QTimerEvent tick(window.Countdown()->timerId());
    QApplication::sendEvent(window.Countdown(), &tick);

    QMessageBox* box = window.MessageBox();
    QVERIFY2(box != nullptr, "no box is up");
    QVERIFY(!box->isModal());
    QVERIFY(box->testAttribute(Qt::WA_ShowWithoutActivating));
    QKeyEvent pause(QEvent::KeyPress, Qt::Key_Pause, Qt::NoModifier);
    QApplication::sendEvent(window.Panel(), &pause);
    QVERIFY(!window.Countdown()->isActive());
    QVERIFY(QTest::qWaitFor([&] { return box->isActiveWindow(); }, 2000));
    QCOMPARE(int(window.windowState()), before);
    QCOMPARE(window.Rules().State().CurShape, Shape::Square);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(window.Rules().State().CurShape, Shape::T);
    // The box's hold on the game's keys ends with it.
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(window.Panel(), &left);
    QCOMPARE(window.Rules().State().CurCol, 2);
  }

  // The game window minimised while its box is up, as when the game ends in the instant its window
  // is being minimised and the box maps after it: the box goes along, and the window manager shows
  // the two again together.
  void AGameMinimisedUnderItsBoxTakesTheBoxAlong() {
    ScriptedRandom random;
    MainWindow window(random);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QMessageBox* box = OpenMessageBox("Game Over\r\nTotal Score: 0", &window, {});
    window.setWindowState(window.windowState() | Qt::WindowMinimized);
    QVERIFY(QTest::qWaitFor([&] { return bool(box->windowState() & Qt::WindowMinimized); }, 2000));
    box->done(QMessageBox::Ok);
  }

  // A window closed with its box up takes the box along without calling the game back, and
  // whatever else watches the box hears it go: Qt keeps the box's accessible entry until then.
  void AWindowClosedWithItsBoxUpTakesTheBoxAlong() {
    ScriptedRandom random;
    bool heard = false;
    {
      MainWindow window(random);
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      window.ShowMessage("Game Over\r\nTotal Score: 0");
      QMessageBox* box = window.MessageBox();
      QVERIFY2(box != nullptr, "no box is up");
      QObject::connect(box, &QObject::destroyed, [&heard] { heard = true; });
    }
    QVERIFY2(heard, "the box went without a word to those watching it");
  }

  // The frame is centred, whatever its borders: the title bar makes it taller at the top.
  void TheFrameIsCentred_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QPoint>("framePos");
    QTest::newRow("no frame") << QSize(300, 100) << QMargins() << QPoint(490, 462);
    QTest::newRow("title bar") << QSize(300, 100) << QMargins(1, 20, 1, 1) << QPoint(489, 451);
    QTest::newRow("thick left") << QSize(300, 100) << QMargins(10, 0, 0, 0) << QPoint(485, 462);
  }
  void TheFrameIsCentred() {
    QFETCH(QSize, client);
    QFETCH(QMargins, frame);
    QFETCH(QPoint, framePos);
    QCOMPARE(fallorix::qt::CentredFramePosition(QRect(0, 0, 1280, 1024), client, frame), framePos);
    QCOMPARE(fallorix::qt::CentredFramePosition(QRect(100, 50, 1280, 1024), client, frame),
             framePos + QPoint(100, 50));
  }

  void DismissedByOkEnterAndEscape_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("OK button") << 0;
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
  }
  void DismissedByOkEnterAndEscape() {
    QFETCH(int, key);
    int dismissals = 0;
    QPointer<QMessageBox> box =
        OpenMessageBox("Game Over\r\nTotal Score: 0", nullptr, [&] { ++dismissals; });
    QCOMPARE(QApplication::activeModalWidget(), box.data());
    const QRect screen = box->screen()->availableGeometry();
    QVERIFY((box->frameGeometry().center() - screen.center()).manhattanLength() <= 2);
    QCOMPARE(dismissals, 0);
    if (key == 0) {
      QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
    } else {
      QTest::keyClick(box, Qt::Key(key));
    }
    QCOMPARE(dismissals, 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QTRY_VERIFY(box.isNull());
  }

  // The fall stops while the box is up and the keyboard is the box's; dismissing it starts the
  // next game at once.
  void GameOverStopsTheFallUntilTheNextGame() {
    ScriptedRandom random;
    random.QueuePiece(Shape::Square, 0);  // the first game's piece
    MainWindow window(random);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    GameState state = SquareOnTheFloorUnderACellAtTheTop();
    state.Score = 20;
    window.Rules().Restore(state);
    random.QueuePiece(Shape::Square, 0);  // the piece that does not fit
    random.QueuePiece(Shape::T, 2);  // the next game's first piece

    QTimerEvent tick(window.Countdown()->timerId());
    QApplication::sendEvent(window.Countdown(), &tick);

    QMessageBox* box = window.MessageBox();
    QVERIFY2(box != nullptr, "no box is up");
    QCOMPARE(QApplication::activeModalWidget(), box);
    QVERIFY(!window.Countdown()->isActive());
    QCOMPARE(box->text(), QStringLiteral("Game Over\nTotal Score: 20"));
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(window.Panel(), &left);
    QApplication::sendEvent(window.Countdown(), &tick);
    QCOMPARE(window.Rules().State().CurCol, 3);
    QCOMPARE(window.Rules().State().CurShape, Shape::Square);
    QTest::keyClick(box, Qt::Key_Return);
    const GameState& next = window.Rules().State();
    QCOMPARE(next.Board, GameState{}.Board);
    QCOMPARE(next.CurShape, Shape::T);
    QCOMPARE(next.Score, 0);
    QCOMPARE(window.ScoreLabel()->text(), QStringLiteral("Score: 0"));
    QVERIFY(window.Countdown()->isActive());
    QCOMPARE(window.Countdown()->interval(), 800);
  }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
