#pragma once
// The window's typeface: Arial, or on systems without it Liberation Sans, which has the same
// character widths, so every text fits the box it was sized for.

#include <QFont>

namespace vantrel {

// Makes "Arial" resolve to Liberation Sans when Arial is not installed. Call before any font
// is set.
void SubstituteArialWhereMissing();

QFont ArialPixels(int pixelSize, bool bold = false);

}  // namespace vantrel
