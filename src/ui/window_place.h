#pragma once
// Where the window opens on its screen.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vantrel {

// Centred on the screen's free area, but never with its top-left corner beyond that area's, so
// that on a screen too small for it the choices in the window's top part stay in reach.
QPoint OpeningPlace(const QSize& window, const QRect& available);

}  // namespace vantrel
