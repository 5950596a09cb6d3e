#include "memo_utils/unwrap_paragraphs.h"

#include <QTextCursor>
#include <QTextEdit>

namespace vantrel {

QString UnwrappedParagraphs(const QString& text) {
  // A text box's lines are separated by "\n" and its text holds no "\r", so two of those can
  // keep the place of each paragraph break while the other breaks turn into spaces.
  QString result = text;
  result.replace(QStringLiteral("\n\n"), QStringLiteral("\r\r"));
  result.replace(QLatin1Char('\n'), QLatin1Char(' '));
  result.replace(QStringLiteral("\r\r"), QStringLiteral("\n\n"));
  return result;
}

void UnwrapMemoParagraphs(QTextEdit& box) {
  const QString joined = UnwrappedParagraphs(box.toPlainText());
  // Through a cursor rather than setPlainText, which would also drop the document's margins.
  QTextCursor all(box.document());
  all.select(QTextCursor::Document);
  all.insertText(joined);
  box.setLineWrapMode(QTextEdit::WidgetWidth);
}

}  // namespace vantrel
