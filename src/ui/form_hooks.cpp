#include "form_hooks.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

namespace vantrel {

FormHooks WithDesktopDefaults(FormHooks hooks, QWidget* window) {
  if (!hooks.Clock) hooks.Clock = MillisecondsSinceMidnightUtc;
  if (!hooks.ShowMessage)
    hooks.ShowMessage = [window](const QString& text) {
      QMessageBox::critical(window, QApplication::applicationDisplayName(), text);
    };
  if (!hooks.OpenUrl)
    hooks.OpenUrl = [](const QUrl& address) { QDesktopServices::openUrl(address); };
  if (!hooks.AskImagePath)
    hooks.AskImagePath = [window] {
      const QString svg = QStringLiteral("SVG image (*.svg)");
      QString chosen;
      QString path = QFileDialog::getSaveFileName(
          window, QStringLiteral("Save as image"), QStringLiteral("strikes.png"),
          QStringLiteral("PNG image (*.png);;") + svg, &chosen);
      // A name typed without a suffix takes the one of the type chosen below it.
      if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty() && chosen == svg)
        path += QStringLiteral(".svg");
      return path;
    };
  return hooks;
}

}  // namespace vantrel
