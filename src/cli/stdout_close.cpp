#include "cli/stdout_close.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace vantrel {

std::optional<std::string> CloseStdout() {
  // std::cout is synchronised with stdio, so its text sits in stdout's buffer.
  errno = 0;
  std::cout.flush();
  const bool flushFailed = std::fflush(stdout) != 0;
  int error = errno;
  bool failed = flushFailed || std::ferror(stdout) != 0 || !std::cout;
  if (!failed) error = 0;
  // Some file systems report a failed write only when the file is closed.
  if (close(STDOUT_FILENO) != 0 && errno != EBADF && !failed) {
    failed = true;
    error = errno;
  }
  if (!failed) return std::nullopt;
  return error != 0 ? std::string(std::strerror(error)) : std::string();
}

}  // namespace vantrel
