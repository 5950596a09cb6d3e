#include "memo_utils/inset_text.h"

#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <algorithm>

namespace vantrel {

void InsetMemoText(QTextEdit& box, int left, int top, int right, int bottom) {
  // The root frame's margins are the text's distance from each side of the viewport.
  QTextFrame* root = box.document()->rootFrame();
  QTextFrameFormat format = root->frameFormat();
  format.setLeftMargin(std::max(left, 0));
  format.setTopMargin(std::max(top, 0));
  format.setRightMargin(std::max(right, 0));
  format.setBottomMargin(std::max(bottom, 0));
  root->setFrameFormat(format);
}

}  // namespace vantrel
