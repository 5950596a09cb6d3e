#pragma once
// Margins between a text box's inner edges and its text.

class QTextEdit;

namespace vantrel {

// Lays the box's text out in its inner area (the viewport) shrunk by `left`, `top`, `right` and
// `bottom` pixels; a negative value keeps that side at the inner edge. The text scrolls with its
// margins, and the box's background fills them.
void InsetMemoText(QTextEdit& box, int left, int top, int right, int bottom);

}  // namespace vantrel
