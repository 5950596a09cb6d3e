#pragma once
// A plain text box's lines as it shows them: a long line wrapped at the box's width counts as
// several.

#include <string>
#include <vector>

class QPlainTextEdit;

namespace vantrel {

struct DisplayLines {
  std::vector<std::string> Lines;  // UTF-8, top to bottom, wrapped lines one by one
  int CaretLine = 0;               // the display line that holds the text caret
};

DisplayLines ReadDisplayLines(QPlainTextEdit& box);

}  // namespace vantrel
