/*
 * Fills the hooks a caller left empty with desktop versions and leaves the others untouched.
 */
#include "form_hooks.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>

namespace vantrel {

// The message and save dialogs keep the bare `window` pointer, so the window must outlive the
// returned hooks.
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
      // Each type with the suffix it gives a name typed without one.
      const QStringList types{
          QStringLiteral("PNG image (*.png)"), QStringLiteral("SVG image (*.svg)"),
          QStringLiteral("JPEG image (*.jpg *.jpeg)"), QStringLiteral("BMP image (*.bmp)")};
      // Runs parallel to `types`: the position of the chosen type picks the suffix, so both lists
      // must keep the same order.
      const QStringList suffixes{QStringLiteral(".png"), QStringLiteral(".svg"),
                                 QStringLiteral(".jpg"), QStringLiteral(".bmp")};
      QString chosen;
      QString path = QFileDialog::getSaveFileName(window, QStringLiteral("Save as image"),
                                                  QStringLiteral("strikes.png"),
                                                  types.join(QStringLiteral(";;")), &chosen);
      // "deal" saved as the SVG type becomes "deal.svg", while "deal.png" stays as typed. A
      // cancelled dialog gives an empty path, which must stay empty to mean no file.
      if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty() && types.contains(chosen))
        path += suffixes[types.indexOf(chosen)];
      return path;
    };
  return hooks;
}

}  // namespace vantrel
