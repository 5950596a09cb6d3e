// vantrel: the simulation in its desktop window.

#include <QApplication>

#include "form1.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vantrel"));
  vantrel::TForm1 Form1;
  Form1.show();
  return QApplication::exec();
}
