#include "cli/stdout_close.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace vantrel {

void ThrowAtFirstWriteError() { std::cout.exceptions(std::ios::badbit); }

std::string WriteErrorText(int error) { return error != 0 ? std::strerror(error) : ""; }

std::optional<std::string> CloseStdout() {
  // std::cout is synchronised with stdio, so its text sits in stdout's buffer.
  errno = 0;
  bool failed = !std::cout.flush() || std::fflush(stdout) != 0;
  int error = failed ? errno : 0;
  failed = failed || std::ferror(stdout) != 0;
  // Some file systems report a failed write only when the file is closed.
  if (close(STDOUT_FILENO) != 0 && errno != EBADF && !failed) {
    failed = true;
    error = errno;
  }
  if (!failed) return std::nullopt;
  return WriteErrorText(error);
}

}  // namespace vantrel
