#include "memo_utils/display_lines.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace vantrel {

DisplayLines ReadDisplayLines(QPlainTextEdit& box) {
  QTextDocument* document = box.document();
  auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document->documentLayout());
  const QTextCursor caret = box.textCursor();
  DisplayLines result;
  for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
    // The box lays out only the blocks it has shown; the others get their lines here.
    layout->ensureBlockLayout(block);
    const QTextLayout* lines = block.layout();
    if (block == caret.block()) {
      // The line the box draws the caret on.
      result.CaretLine = static_cast<int>(result.Lines.size()) +
                         lines->lineForTextPosition(caret.positionInBlock()).lineNumber();
    }
    const QString text = block.text();
    for (int i = 0; i < lines->lineCount(); ++i) {
      const QTextLine line = lines->lineAt(i);
      result.Lines.push_back(text.mid(line.textStart(), line.textLength()).toStdString());
    }
  }
  return result;
}

}  // namespace vantrel
