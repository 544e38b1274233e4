/*
 * Checks how the game treats its command line and environment before a window opens: refusing a
 * start that has no display, answering requests for help or version, picking the start mode and
 * reporting ignored arguments. The functions under test take plain word lists and an environment
 * lookup, so each case passes its own arguments and variables and the process's real ones play no
 * part. Words builds the argument lists, LookupIn stands in for the environment, and NamesOption
 * searches a message for a whole option.
 */
#include <QTest>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "app_info.h"
#include "display_check.h"
#include "start_options.h"

using fallorix::qt::IgnoredArgumentsLine;
using fallorix::qt::MissingDisplay;
using fallorix::qt::ParseStartOptions;
using fallorix::qt::StartMode;

namespace {

using Env = std::map<std::string, std::string>;

// The lookup holds a reference to `env` and returns pointers into its strings, so the map must
// outlive each use of both. A variable that is set but empty yields an empty string, while an
// unset one yields null, which lets a case tell the two apart.
fallorix::qt::EnvLookup LookupIn(const Env& env) {
  return [&env](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
}

// Runs of spaces produce no empty words, so an empty text gives an empty list. An argument that
// itself contains a space can't be written this way; tests that need one build the vector
// directly.
std::vector<std::string> Words(const QString& text) {
  std::vector<std::string> words;
  for (const QString& w : text.split(' ', Qt::SkipEmptyParts)) words.push_back(w.toStdString());
  return words;
}

// True when `text` has `option` as a word of its own, not as the start of a longer option
// ("-h" inside "--help").
bool NamesOption(const std::string& text, const std::string& option) {
  const auto partOfOption = [](char c) {
    // The cast matters because std::isalnum is undefined for negative values, which a plain char
    // may hold. The dash counts as part of an option, so the "-h" found at index 1 of "--help" is
    // rejected by the dash before it.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
  };
  // The search resumes one character after a rejected hit, so "--help, -h" still finds the "-h"
  // that stands alone.
  for (auto at = text.find(option); at != std::string::npos; at = text.find(option, at + 1)) {
    const bool startsWord = at == 0 || !partOfOption(text[at - 1]);
    const std::size_t end = at + option.size();
    if (startsWord && (end == text.size() || !partOfOption(text[end]))) return true;
  }
  return false;
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  // Which starts are refused before Qt is asked to open a window.
  void DisplayCheck() {
    struct Case {
      const char* name;
      const char* args;
      Env env;
      bool refused;
    };
    const Case cases[] = {
        {"nothing set", "", {}, true},
        {"empty DISPLAY", "", {{"DISPLAY", ""}}, true},
        {"X11", "", {{"DISPLAY", ":0"}}, false},
        {"Wayland", "", {{"WAYLAND_DISPLAY", "wayland-0"}}, false},
        {"xcb asked, none set", "", {{"QT_QPA_PLATFORM", "xcb"}}, true},
        {"offscreen by environment", "", {{"QT_QPA_PLATFORM", "offscreen"}}, false},
        {"offscreen by argument", "-platform offscreen", {}, false},
        {"argument beats environment", "-platform xcb", {{"QT_QPA_PLATFORM", "offscreen"}}, true},
        {"two dashes", "--platform vnc:size=800x600", {}, false},
        {"list of display servers", "", {{"QT_QPA_PLATFORM", "wayland;xcb"}}, true},
        {"list with a fallback", "", {{"QT_QPA_PLATFORM", "wayland;offscreen"}}, false},
        {"dangling -platform", "-platform", {}, true},
        {"display by argument", "-display :1", {}, false},
        {"dangling -display", "-display", {}, true},
    };
    for (const Case& c : cases) {
      // The lookup refers to the map inside `cases`, which lives as long as the loop.
      const auto message = MissingDisplay(Words(c.args), LookupIn(c.env));
      QVERIFY2(message.has_value() == c.refused, c.name);
      if (message) {
        QVERIFY2(message->find('\n') == std::string::npos, c.name);
        QVERIFY2(message->find("display") != std::string::npos, c.name);
        QVERIFY2(message->find("xvfb-run") != std::string::npos, c.name);
      }
    }
  }

  void MessageNamesTheDisplayThatFailed() {
    const Env env{{"DISPLAY", ":987"}};
    // The quotes belong to the searched text: the display has to appear in the message in
    // quotation marks.
    QVERIFY(fallorix::qt::NoDisplayMessage(LookupIn(env)).find("\":987\"") != std::string::npos);
    // Qt opens a -display argument before DISPLAY, so a failure names that one.
    const std::string failure =
        fallorix::qt::StartFailureMessage(Words("-display :5"), LookupIn(env));
    QVERIFY2(failure.find("\":5\"") != std::string::npos, failure.c_str());
    // The temporary empty map lasts until the end of this full expression, long enough for the
    // call but not for a lookup kept in a variable.
    QVERIFY(fallorix::qt::StartFailureMessage(Words(""), LookupIn({})).find("no display is set") !=
            std::string::npos);
  }

  // --help and --version are answered in place of a game, whichever comes first and wherever it
  // comes; anything close to them is an ordinary unknown argument.
  void Information_data() {
    QTest::addColumn<QString>("args");
    // An empty `asked` means that no information text may be returned.
    QTest::addColumn<QString>("asked");
    QTest::newRow("version") << "--version"
                             << "version";
    QTest::newRow("help") << "--help"
                          << "help";
    QTest::newRow("after other arguments") << "--maximized -platform xcb --help"
                                           << "help";
    QTest::newRow("the first of two") << "--version --help"
                                      << "version";
    QTest::newRow("short version") << "-v"
                                   << "version";
    QTest::newRow("short help") << "--minimized -h"
                                << "help";
    QTest::newRow("short forms, the first of two") << "-h -v"
                                                   << "help";
    QTest::newRow("short forms run together") << "-hv -vh"
                                              << "";
    QTest::newRow("none") << "--minimized --fast"
                          << "";
    QTest::newRow("one dash") << "-help -version"
                              << "";
    QTest::newRow("a value of its own") << "--help=yes --version=2"
                                        << "";
  }
  void Information() {
    QFETCH(QString, args);
    QFETCH(QString, asked);
    const auto text = fallorix::qt::InformationAsked(Words(args));
    // A mismatch ends the test here, so the dereferences below are reached only when there is a
    // text.
    QCOMPARE(text.has_value(), !asked.isEmpty());
    if (asked == "version") QCOMPARE(*text, std::string("fallorix ") + FALLORIX_VERSION + "\n");
    if (asked == "help") {
      for (const char* needed : {"--minimized", "--maximized", "-h, --help", "-v, --version",
                                 "Left", "Up", "Down", "Pause or P"}) {
        QVERIFY2(text->find(needed) != std::string::npos, needed);
      }
    }
  }

  // Unknown arguments are passed over, whatever their place; the game starts all the same.
  void StartOptions_data() {
    QTest::addColumn<QString>("args");
    // The mode travels as an int, which Qt Test can store and print without registering the enum
    // as a metatype.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("ignored");
    QTest::newRow("none") << "" << int(StartMode::Normal) << "";
    QTest::newRow("minimised") << "--minimized" << int(StartMode::Minimized) << "";
    QTest::newRow("maximised") << "--maximized" << int(StartMode::Maximized) << "";
    // Here the later option wins, unlike --help and --version, where the first one does.
    QTest::newRow("last wins") << "--minimized --maximized" << int(StartMode::Maximized) << "";
    QTest::newRow("unknown") << "--fast" << int(StartMode::Normal) << "--fast";
    QTest::newRow("single dash") << "-minimized" << int(StartMode::Normal) << "-minimized";
    QTest::newRow("unknown around a known one")
        << "stray --maximized --fast" << int(StartMode::Maximized) << "stray --fast";
  }
  void StartOptions() {
    QFETCH(QString, args);
    QFETCH(int, mode);
    QFETCH(QString, ignored);
    const fallorix::qt::StartOptions parsed = ParseStartOptions(Words(args));
    QCOMPARE(int(parsed.mode), mode);
    // The comparison covers order too: "stray --maximized --fast" must leave "stray" before
    // "--fast".
    QCOMPARE(parsed.ignored, Words(ignored));
  }

  // One line that names every ignored argument, and none at all when nothing was ignored.
  void IgnoredArgumentsMakeOneLine() {
    QCOMPARE(IgnoredArgumentsLine(ParseStartOptions(Words("--minimized"))), std::string());
    // The second list holds a space and a line break inside single arguments; the break must not
    // split the message into two lines.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--fast"}, {"a b", "--maximized", "two\nlines"}}) {
      const std::string line = IgnoredArgumentsLine(ParseStartOptions(args));
      // Searching backwards from position 0 can match only at the start, so this tests for a
      // prefix.
      QVERIFY2(line.rfind("fallorix: ", 0) == 0, line.c_str());
      QVERIFY2(line.find('\n') == std::string::npos, line.c_str());
      // Equal positions mean at most one mention, so an accepted --maximized isn't listed again
      // among the ignored arguments.
      QVERIFY2(line.find("--maximized") == line.rfind("--maximized"), line.c_str());
    }
    const std::string line = IgnoredArgumentsLine(ParseStartOptions({"a b", "--maximized", "c"}));
    QVERIFY2(line.find("\"a b\"") != std::string::npos, line.c_str());
    QVERIFY2(line.find("\"c\"") != std::string::npos, line.c_str());
    // The note says what the game does take, short forms included.
    const std::string unknown = IgnoredArgumentsLine(ParseStartOptions({"--fast"}));
    for (const char* known : {"--minimized", "--maximized", "--help", "-h", "--version", "-v"}) {
      // A plain search for "-h" or "-v" would already be satisfied by "--help" or "--version".
      QVERIFY2(NamesOption(unknown, known), known);
    }
  }
};

// This main creates no application object, so the tests themselves need no display.
QTEST_APPLESS_MAIN(StartupTest)
#include "startup_test.moc"
