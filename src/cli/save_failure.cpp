/*
 * Words two parts of a message about a failed save: the state of the file, found by reading and
 * parsing it afresh, and a remedy chosen by errno. Neither function changes the file.
 */
#include "cli/save_failure.h"

#include <cerrno>

#include "cli/checkpoint_file.h"

namespace vantrel {

std::string WhatCheckpointHolds(const std::string& path) {
  std::string text, error;
  switch (ReadWholeFile(path, text, error, true)) {
    case FileRead::Missing:
      return path + " is gone";
    case FileRead::Failed:
      // The folder case is recognised by the exact wording of the error from ReadWholeFile; if
      // that text changes, this comparison must change with it, or a folder gets the general
      // message.
      return path + (error == "a folder, not a file" ? " is a folder now"
                                                     : " cannot be read (" + error + ")");
    case FileRead::Read:
      break;
  }
  const ReadOddsDocument read = ReadCheckpointText(text);
  if (!read.Document) return path + " is no checkpoint now (" + read.Error + ")";
  return "it holds the first " + std::to_string(read.Document->Done) + " deals";
}

std::string SaveAdvice(int cause) {
  switch (cause) {
    case ENOSPC:
      return "make room on its disk";
    case EDQUOT:
      return "make room within your disk quota, or have it raised";
    case EACCES:
    case EPERM:
      return "give yourself the right to write in its folder";
    case EROFS:
      return "make its file system writable again (it is read-only now)";
    case ENOENT:
      return "make its folder again (it was removed)";
    case ENOTDIR:
      return "make the folders of its path folders again";
    case EISDIR:
      return "move away the folder that took its place";
    case EFBIG:
      return "raise the file-size limit (ulimit -f)";
    case EIO:
      return "check its disk (an input or output error)";
    // This wording relies on the caller having shown the cause before the advice.
    default:
      return "put right the cause above";
  }
}

}  // namespace vantrel
