/*
 * Requests Arial by name in each font, so that the substitution registered here applies when Qt
 * resolves it.
 */
#include "window_fonts.h"

#include <QFontDatabase>

namespace vantrel {

void SubstituteArialWhereMissing() {
  if (!QFontDatabase::hasFamily(QStringLiteral("Arial")))
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

QFont ArialPixels(int pixelSize, bool bold) {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  // Pixels rather than points keep the size independent of the screen's DPI setting.
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace vantrel
