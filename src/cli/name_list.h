#pragma once
// Lists of file names, one a line, for commands that take more files than an argument list can
// hold: `merge --from LIST` and `merge @LIST`. A list is bounded, so that a file that is no list
// (a device, a document, a stream of noise) is refused after a little reading, never read whole.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// A name is at most this long, as a path Linux can open (PATH_MAX, its NUL included)...
inline constexpr std::int64_t kMaxListedNameBytes = 4095;
// ... and a list at most this long: a million shards' names of 256 bytes.
inline constexpr std::int64_t kMaxNameListBytes = std::int64_t{256} << 20;

// The state of a list read in pieces: the line not yet ended and how far the reading came.
struct NameListReading {
  std::string Line;
  std::int64_t LineNumber = 1;
  std::int64_t Bytes = 0;
};

// Takes the next piece of a list: each line ended by LF (CRLF read as LF) is a name, empty lines
// left out. False, with `error` naming the line, past kMaxNameListBytes, for a line longer than
// kMaxListedNameBytes, or for a NUL byte, which no file name holds.
bool AddNameListText(NameListReading& reading, std::string_view piece,
                     std::vector<std::string>& names, std::string& error);

// The list's end: its last line, when it has no line end, is a name too.
bool EndNameList(NameListReading& reading, std::vector<std::string>& names, std::string& error);

// Appends the names that `list` holds (a file, or "-" for stdin); false with `error` naming the
// reason when the list cannot be read or is refused as above.
bool ReadNameList(const std::string& list, std::vector<std::string>& names, std::string& error);

// A name as an error line shows it: whole up to 256 bytes, else its first 256 bytes (cut before a
// character of UTF-8 that would not fit) and "...", so that no line grows with a bad name.
std::string ShownName(const std::string& name);

}  // namespace vantrel
