// The window's command line: --help and --version answered before any display is opened.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace vantrel {

struct WindowCommandLine {
  bool StartWindow = false;  // true when the arguments ask for the window itself
  int ExitCode = 0;          // the exit status when the window is not started
  QString Output;            // text for stdout (help, version)
  QString Error;             // one line for stderr
};

// Reads the arguments as given to main, program name first. Qt's own options (-platform,
// -style, ...) are accepted and left for QApplication.
WindowCommandLine ParseWindowCommandLine(const QStringList& arguments);

// The one line for stderr when no display can be opened, given $DISPLAY and $WAYLAND_DISPLAY.
QString DisplayMissingLine(const QString& display, const QString& waylandDisplay);

// The one line for stderr when Qt finds no platform plugin of the name in $QT_QPA_PLATFORM
// (`platform`), whatever the display: the plugin is the cause, not the display.
QString PlatformMissingLine(const QString& platform);

// Whether Qt's lines while starting say that it found no platform plugin of the name asked for.
bool SaysPlatformMissing(const std::vector<QString>& qtLines);

}  // namespace vantrel
