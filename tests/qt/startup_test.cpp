#include <map>
#include <string>
#include <variant>
#include <vector>

#include <QTest>

#include "display_check.h"
#include "start_options.h"

using fallorix::qt::MissingDisplay;
using fallorix::qt::ParseStartOptions;
using fallorix::qt::StartError;
using fallorix::qt::StartMode;

Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

using Env = std::map<std::string, std::string>;

fallorix::qt::EnvLookup LookupIn(const Env& env) {
  return [&env](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
}

std::vector<std::string> Words(const QString& text) {
  std::vector<std::string> words;
  for (const QString& w : text.split(' ', Qt::SkipEmptyParts)) words.push_back(w.toStdString());
  return words;
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void DisplayCheck_data() {
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("refused");
    QTest::newRow("nothing set") << "" << "" << "" << "" << true;
    QTest::newRow("empty DISPLAY") << "" << "<empty>" << "" << "" << true;
    QTest::newRow("X11") << "" << ":0" << "" << "" << false;
    QTest::newRow("Wayland") << "" << "" << "wayland-0" << "" << false;
    QTest::newRow("xcb asked, none set") << "" << "" << "" << "xcb" << true;
    QTest::newRow("offscreen by environment") << "" << "" << "" << "offscreen" << false;
    QTest::newRow("offscreen by argument") << "-platform offscreen" << "" << "" << "" << false;
    QTest::newRow("argument beats environment") << "-platform xcb" << "" << "" << "offscreen"
                                                << true;
    QTest::newRow("two dashes") << "--platform vnc:size=800x600" << "" << "" << "" << false;
    QTest::newRow("list of display servers") << "" << "" << "" << "wayland;xcb" << true;
    QTest::newRow("list with a fallback") << "" << "" << "" << "wayland;offscreen" << false;
    QTest::newRow("dangling -platform") << "-platform" << "" << "" << "" << true;
  }

  void DisplayCheck() {
    QFETCH(QString, args);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(QString, platform);
    QFETCH(bool, refused);
    Env env;
    auto put = [&](const char* name, const QString& value) {
      if (!value.isEmpty()) env[name] = value == "<empty>" ? "" : value.toStdString();
    };
    put("DISPLAY", display);
    put("WAYLAND_DISPLAY", wayland);
    put("QT_QPA_PLATFORM", platform);
    const auto message = MissingDisplay(Words(args), LookupIn(env));
    QCOMPARE(message.has_value(), refused);
    if (message) {
      QVERIFY(message->find('\n') == std::string::npos);
      QVERIFY(message->find("display") != std::string::npos);
      QVERIFY(message->find("xvfb-run") != std::string::npos);
    }
  }

  void MessageNamesTheDisplayThatFailed() {
    const Env env{{"DISPLAY", ":987"}};
    QVERIFY(fallorix::qt::NoDisplayMessage(LookupIn(env)).find("\":987\"") != std::string::npos);
  }

  void StartOptions_data() {
    QTest::addColumn<QString>("args");
    QTest::addColumn<int>("mode");  // -1: refused
    QTest::newRow("none") << "" << int(StartMode::Normal);
    QTest::newRow("minimised") << "--minimized" << int(StartMode::Minimized);
    QTest::newRow("maximised") << "--maximized" << int(StartMode::Maximized);
    QTest::newRow("last wins") << "--minimized --maximized" << int(StartMode::Maximized);
    QTest::newRow("unknown") << "--fast" << -1;
    QTest::newRow("single dash") << "-minimized" << -1;
  }
  void StartOptions() {
    QFETCH(QString, args);
    QFETCH(int, mode);
    const auto parsed = ParseStartOptions(Words(args));
    if (mode < 0) {
      QVERIFY(std::holds_alternative<StartError>(parsed));
      QVERIFY(std::get<StartError>(parsed).message.find(args.toStdString()) != std::string::npos);
    } else {
      QVERIFY(std::holds_alternative<StartMode>(parsed));
      QCOMPARE(int(std::get<StartMode>(parsed)), mode);
    }
  }
};

QTEST_APPLESS_MAIN(StartupTest)
#include "startup_test.moc"
