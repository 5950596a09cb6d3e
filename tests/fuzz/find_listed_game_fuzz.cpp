// Fuzz target: a list box's text, as the user may have edited it, and any caret line. The
// input's first line is the caret line in decimal; the other lines are the box's lines.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "replay/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t firstEnd = std::min(text.find('\n'), text.size());
  int caretLine = 0;
  std::from_chars(text.data(), text.data() + firstEnd, caretLine);
  text.remove_prefix(std::min(firstEnd + 1, text.size()));

  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  const std::optional<vantrel::ListedGame> game = vantrel::FindListedGame(lines, caretLine);
  // Either a number or the message saying why there is none.
  if (game && game->Number.has_value() == !game->Error.empty()) std::abort();
  return 0;
}
