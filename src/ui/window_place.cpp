/*
 * Subtracts the window's own centre from the area's, then clamps the result to its left and top.
 */
#include "window_place.h"

#include <algorithm>

namespace vantrel {

QPoint OpeningPlace(const QSize& window, const QRect& available) {
  const QPoint centred = available.center() - QRect(QPoint(0, 0), window).center();
  return {std::max(centred.x(), available.left()), std::max(centred.y(), available.top())};
}

}  // namespace vantrel
