#pragma once
// Whole files read and written for checkpoints and merges. A write goes to a temporary file in
// the same folder, is synced, and then renamed over the target, so that the target is always
// either the old file or the new one, never a part.

#include <string>

namespace vantrel {

enum class FileRead { Read, Missing, Failed };

// Reads all of `path` into `text`; on failure `error` names the reason.
FileRead ReadWholeFile(const std::string& path, std::string& text, std::string& error);

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error);

}  // namespace vantrel
