// vantrel: the simulation in its desktop window.

#include <QApplication>
#include <QIcon>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "form1.h"
#include "window_command_line.h"

namespace {

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// Help and version on stdout; a failed write (a full disk, a closed stdout) is an error.
int PrintUnrun(const vantrel::WindowCommandLine& command) {
  std::fputs(command.Output.toLocal8Bit().constData(), stdout);
  if (!command.Error.isEmpty())
    std::fprintf(stderr, "%s\n", command.Error.toLocal8Bit().constData());
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "vantrel: write error: %s\n", std::strerror(errno));
    return 1;
  }
  return command.ExitCode;
}

// While QApplication starts, Qt's lines are held: without a display or a platform plugin it
// would print several and abort, and one line that names the cause says what to do instead.
std::vector<QString> heldLines;

void HoldWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    const QString line = vantrel::SaysPlatformMissing(heldLines)
                             ? vantrel::PlatformMissingLine(qEnvironmentVariable("QT_QPA_PLATFORM"))
                             : vantrel::DisplayMissingLine(qEnvironmentVariable("DISPLAY"),
                                                           qEnvironmentVariable("WAYLAND_DISPLAY"));
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::_Exit(1);
  }
  heldLines.push_back(qFormatLogMessage(type, context, text));
}

}  // namespace

int main(int argc, char** argv) {
  // Help and version come before QApplication, which needs a display.
  const vantrel::WindowCommandLine command =
      vantrel::ParseWindowCommandLine(ArgumentsOf(argc, argv));
  if (!command.StartWindow) return PrintUnrun(command);

  const QtMessageHandler usual = qInstallMessageHandler(HoldWhileStarting);
  QApplication application(argc, argv);
  qInstallMessageHandler(usual);
  for (const QString& line : heldLines)
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
  QApplication::setApplicationName(QStringLiteral("Vantrel"));
  // Ties the window to its menu entry and icon on Wayland and in task bars.
  QGuiApplication::setDesktopFileName(QStringLiteral(VANTREL_APP_ID));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(VANTREL_APP_ID)));
  vantrel::TForm1 Form1;
  Form1.show();
  return QApplication::exec();
}
