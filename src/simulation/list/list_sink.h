#pragma once
// Where lines of text go: the window's text boxes, or a plain collector in a headless build.

#include <functional>
#include <string_view>

namespace vantrel {

struct ListSink {
  std::function<void()> ListCleared;
  std::function<void(std::string_view)> ListLineAdded;
  std::function<void()> ListScrolledToTop;
};

// Each hook may be left empty.
inline void ClearList(const ListSink& sink) {
  if (sink.ListCleared) sink.ListCleared();
}
inline void AddListLine(const ListSink& sink, std::string_view line) {
  if (sink.ListLineAdded) sink.ListLineAdded(line);
}
inline void ScrollListToTop(const ListSink& sink) {
  if (sink.ListScrolledToTop) sink.ListScrolledToTop();
}

}  // namespace vantrel
