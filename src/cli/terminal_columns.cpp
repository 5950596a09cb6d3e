#include "cli/terminal_columns.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace vantrel {

int TerminalColumns(std::FILE* out) {
  const int fd = fileno(out);
  if (fd < 0 || !isatty(fd)) return 0;
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  // A terminal that does not tell its size (a serial line, some emulators): the shell's guess.
  const char* columns = std::getenv("COLUMNS");
  if (columns == nullptr) return 0;
  int value = 0;
  const char* end = columns + std::strlen(columns);
  const auto [stop, error] = std::from_chars(columns, end, value);
  return error == std::errc() && stop == end && value > 0 ? value : 0;
}

}  // namespace vantrel
