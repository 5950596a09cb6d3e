#pragma once
// Text written with hard line breaks inside its paragraphs, turned into one line per paragraph so
// that a text box can wrap it at its own width.

#include <QString>

class QTextEdit;

namespace vantrel {

// Every line break becomes a space, except a pair of breaks (an empty line between paragraphs),
// which stays. Nothing but line breaks changes; applying it twice gives the same text.
QString UnwrappedParagraphs(const QString& text);

// Replaces the box's text with UnwrappedParagraphs of it and makes the box wrap at its width.
void UnwrapMemoParagraphs(QTextEdit& box);

}  // namespace vantrel
