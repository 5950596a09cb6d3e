// Fuzz target: the reader of merge's lists of names. The first byte splits the rest into two
// pieces, as two reads of a pipe would, and the names read must be the same as from one piece:
// each within its bounds, none empty, none holding a LF or a NUL (a CR is taken off only as the
// end of a CRLF: "a\r\r\n" names "a\r").

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/name_list.h"

namespace {

using namespace vantrel;

bool Read(const std::vector<std::string_view>& pieces, std::vector<std::string>& names) {
  NameListReading reading;
  std::string error;
  bool ok = true;
  for (const std::string_view piece : pieces)
    if (ok) ok = AddNameListText(reading, piece, names, error);
  if (ok) ok = EndNameList(reading, names, error);
  if (!ok && error.empty()) std::abort();  // a refusal says why
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t split = std::min<std::size_t>(data[0], text.size());
  std::vector<std::string> whole, pieces;
  const bool wholeOk = Read({text}, whole);
  const bool piecesOk = Read({text.substr(0, split), text.substr(split)}, pieces);
  if (wholeOk != piecesOk || (wholeOk && whole != pieces)) std::abort();
  if (!wholeOk) return 0;
  for (const std::string& name : whole) {
    if (name.empty() || name.find('\n') != std::string::npos ||
        name.find('\0') != std::string::npos ||
        static_cast<std::int64_t>(name.size()) > kMaxListedNameBytes)
      std::abort();
    const std::string shown = ShownName(name);
    if (shown.size() > 256 + 3 || (shown != name && !shown.ends_with("..."))) std::abort();
  }
  return 0;
}
