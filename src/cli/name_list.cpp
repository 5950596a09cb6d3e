/*
 * Turns a stream of bytes into file names while holding one unfinished line at most. ReadNameList
 * reads blocks of 64 KiB and passes each to AddNameListText, which may find a line cut anywhere
 * between two blocks; the NameListReading carries the cut line, its number and the byte count to
 * the next call. The same reading therefore has to serve every piece of a list, in order, with
 * EndNameList once at the end. A failure stops the reading but leaves the names already appended
 * in the caller's vector.
 */
#include "cli/name_list.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vantrel {

namespace {

constexpr std::size_t kShownNameBytes = 256;

std::string AtLine(const NameListReading& reading) {
  return "line " + std::to_string(reading.LineNumber) + " ";
}

std::string TooLong(const NameListReading& reading) {
  return AtLine(reading) + "is longer than any file name (at most " +
         std::to_string(kMaxListedNameBytes) + " bytes)";
}

// The line held is a name, once the CR of a CRLF is gone.
bool EndLine(NameListReading& reading, std::vector<std::string>& names, std::string& error) {
  if (reading.Line.ends_with('\r')) reading.Line.pop_back();
  // Tested after the CR is gone: 4095 bytes and a CR pass, while 4096 bytes without one get past
  // AddNameListText's looser check and are refused here.
  if (static_cast<std::int64_t>(reading.Line.size()) > kMaxListedNameBytes) {
    error = TooLong(reading);
    return false;
  }
  if (!reading.Line.empty()) names.push_back(reading.Line);
  reading.Line.clear();
  ++reading.LineNumber;
  return true;
}

}  // namespace

bool AddNameListText(NameListReading& reading, std::string_view piece,
                     std::vector<std::string>& names, std::string& error) {
  // Counted before the piece is parsed, line ends included, so a piece that crosses the bound adds
  // none of its names.
  reading.Bytes += static_cast<std::int64_t>(piece.size());
  if (reading.Bytes > kMaxNameListBytes) {
    error =
        "longer than any list of names (at most " + std::to_string(kMaxNameListBytes) + " bytes)";
    return false;
  }
  while (!piece.empty()) {
    // Without an LF, find gives npos and the minimum is the piece's size: the whole rest is then
    // held in reading.Line for the next piece.
    const std::size_t end = std::min(piece.find('\n'), piece.size());
    const std::string_view part = piece.substr(0, end);
    if (part.find('\0') != std::string_view::npos) {
      error = AtLine(reading) + "holds a NUL byte, which no file name holds";
      return false;
    }
    // Room for the CR of a CRLF, which EndLine takes off.
    if (static_cast<std::int64_t>(reading.Line.size() + part.size()) > kMaxListedNameBytes + 1) {
      error = TooLong(reading);
      return false;
    }
    reading.Line.append(part);
    if (end == piece.size()) break;
    if (!EndLine(reading, names, error)) return false;
    piece.remove_prefix(end + 1);
  }
  return true;
}

// After a final LF the held line is empty, and EndLine adds no name for it.
bool EndNameList(NameListReading& reading, std::vector<std::string>& names, std::string& error) {
  return EndLine(reading, names, error);
}

bool ReadNameList(const std::string& list, std::vector<std::string>& names, std::string& error) {
  const int fd = list == "-" ? STDIN_FILENO : ::open(list.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  NameListReading reading;
  std::vector<char> buffer(1 << 16);
  bool ok = true;
  while (ok) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    // A signal that interrupts the read is no failure; the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {  // a folder, say
      error = std::strerror(errno);
      ok = false;
    } else if (n == 0) {
      ok = EndNameList(reading, names, error);
      break;
    } else {
      ok = AddNameListText(reading, std::string_view(buffer.data(), static_cast<std::size_t>(n)),
                           names, error);
    }
  }
  if (fd != STDIN_FILENO) ::close(fd);
  return ok;
}

std::string ShownName(const std::string& name) {
  if (name.size() <= kShownNameBytes) return name;
  std::size_t cut = kShownNameBytes;
  // Back to the first byte of a character: continuation bytes are 10xxxxxx.
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut) + "...";
}

}  // namespace vantrel
