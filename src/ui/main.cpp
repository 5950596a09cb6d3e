// vantrel: the simulation in its desktop window.

#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "form1.h"
#include "window_command_line.h"

namespace {

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  // Help and version come before QApplication, which needs a display.
  const vantrel::WindowCommandLine command =
      vantrel::ParseWindowCommandLine(ArgumentsOf(argc, argv));
  if (!command.StartWindow) {
    std::fputs(command.Output.toLocal8Bit().constData(), stdout);
    if (!command.Error.isEmpty())
      std::fprintf(stderr, "%s\n", command.Error.toLocal8Bit().constData());
    return command.ExitCode;
  }

  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vantrel"));
  // Ties the window to its menu entry and icon on Wayland and in task bars.
  QGuiApplication::setDesktopFileName(QStringLiteral(VANTREL_APP_ID));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(VANTREL_APP_ID)));
  vantrel::TForm1 Form1;
  Form1.show();
  return QApplication::exec();
}
