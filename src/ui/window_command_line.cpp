/*
 * Decides from the arguments alone whether to open the window, and words the messages for a start
 * that fails. Parsing fills one result record: refused arguments give an error and exit code 2,
 * help and version give output and code 0, and otherwise the window is to start. The remaining
 * functions work on strings passed in, reading neither the environment nor Qt's state, so the
 * caller collects those first.
 */
#include "window_command_line.h"

#include <QCommandLineParser>
#include <algorithm>

#ifndef VANTREL_VERSION
// Must be a quoted string literal, because the version output joins it to its neighbours at
// compile time: "0" gives "vantrel 0".
#define VANTREL_VERSION "0"
#endif

namespace vantrel {

namespace {

// Options QApplication reads itself; known here so they are not refused, and hidden from help.
void AddQtOptions(QCommandLineParser& parser) {
  // The value name given to these options makes the parser take the next word with them. Without
  // it, "-platform offscreen" would leave "offscreen" as a positional argument, which is refused
  // below.
  const char* const withValue[] = {"platform",        "platformpluginpath",
                                   "platformtheme",   "plugin",
                                   "qwindowgeometry", "qwindowicon",
                                   "qwindowtitle",    "style",
                                   "stylesheet",      "display",
                                   "geometry",        "session"};
  for (const char* name : withValue) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

}  // namespace

WindowCommandLine ParseWindowCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Estimates by simulation the chance of winning the patience game Vantrel, in a window: "
      "choose the losing criterion, the number of games and which winners to list, press Play, "
      "and replay any listed winning deal turn by turn. Without a display, use vantrel-sim."));
  // Qt's options are written with one dash (-platform offscreen), as QApplication reads them.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Display this help and exit."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Display the version and exit."));
  parser.addOption(help);
  parser.addOption(version);
  AddQtOptions(parser);

  WindowCommandLine result;
  // parse() only returns false on an unknown option or a missing value, where process() would
  // print and exit. Checked before help, so "--help --bogus" is an error.
  if (!parser.parse(arguments)) {
    result.ExitCode = 2;
    result.Error = QStringLiteral("vantrel: ") + parser.errorText();
    return result;
  }
  if (!parser.positionalArguments().isEmpty()) {
    result.ExitCode = 2;
    result.Error = QStringLiteral("vantrel: unexpected argument '%1'")
                       .arg(parser.positionalArguments().first());
    return result;
  }
  if (parser.isSet(help)) {
    // helpText() names the program from QCoreApplication, which does not exist yet.
    QString text = parser.helpText();
    // The cut keeps the line break itself, so the new usage line replaces just the first line.
    const qsizetype usageEnd = text.indexOf(QLatin1Char('\n'));
    result.Output = QStringLiteral("Usage: vantrel [options]") + text.mid(usageEnd);
    return result;
  }
  if (parser.isSet(version)) {
    result.Output = QStringLiteral("vantrel " VANTREL_VERSION "\n");
    return result;
  }
  // Reached only when no earlier case returned; those leave StartWindow false.
  result.StartWindow = true;
  return result;
}

// An empty string counts as unset. With ":0" and "" the brackets hold "DISPLAY=:0 could not be
// opened"; with both set, the two are joined by a comma.
QString DisplayMissingLine(const QString& display, const QString& waylandDisplay) {
  QStringList tried;
  if (!display.isEmpty()) tried << QStringLiteral("DISPLAY=") + display;
  if (!waylandDisplay.isEmpty()) tried << QStringLiteral("WAYLAND_DISPLAY=") + waylandDisplay;
  const QString which =
      tried.isEmpty() ? QStringLiteral("DISPLAY and WAYLAND_DISPLAY are unset")
                      : tried.join(QStringLiteral(", ")) + QStringLiteral(" could not be opened");
  return QStringLiteral("vantrel: the window needs a display (") + which +
         QStringLiteral("); vantrel-sim runs the simulation without one");
}

QString PlatformMissingLine(const QString& platform) {
  return QStringLiteral("vantrel: Qt has no platform plugin QT_QPA_PLATFORM=") + platform +
         QStringLiteral(
             " (unset QT_QPA_PLATFORM, or name an installed one such as xcb or "
             "wayland); vantrel-sim runs the simulation without a window");
}

bool SaysPlatformMissing(const std::vector<QString>& qtLines) {
  // Qt's own words when no plugin of that name is installed; "Could not load" is a plugin
  // found that could not reach its display.
  return std::any_of(qtLines.begin(), qtLines.end(), [](const QString& line) {
    // A case-sensitive match anywhere in the line, so text around the phrase does no harm.
    return line.contains(QStringLiteral("Could not find the Qt platform plugin"));
  });
}

}  // namespace vantrel
