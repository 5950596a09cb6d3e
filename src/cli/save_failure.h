#pragma once
// The line of a checkpoint's save that failed: what FILE holds now, read back rather than taken
// from the last save that worked, and what to do about the cause.

#include <string>

namespace vantrel {

// What the checkpoint `path` holds now: "it holds the first S deals", or why it holds none
// ("FILE is gone", "FILE is a folder now", "FILE is no checkpoint now (...)").
std::string WhatCheckpointHolds(const std::string& path);

// What to do about a save that failed with the errno `cause`, as words that "and run the same
// command again to resume" can follow: "make room on its disk", "raise the file-size limit
// (ulimit -f)", ...
std::string SaveAdvice(int cause);

}  // namespace vantrel
