#pragma once
// The checkpoint of `vantrel-sim odds`, and the whole files that checkpoints and merges read and
// write. A write goes to a temporary file in the file's own folder, is synced, and then renamed
// over the file, so that the file is always either the old one or the new one, never a part.

#include <cstdint>
#include <filesystem>
#include <string>

#include "cli/odds_document.h"

namespace vantrel {

enum class FileRead { Read, Missing, Failed };

// An odds document is tens of kilobytes; a file past this is none, and is refused unread.
inline constexpr std::int64_t kMaxOddsFileBytes = std::int64_t{4} << 20;

// Reads all of `path`, at most kMaxOddsFileBytes, into `text`; a folder is refused. With
// `regularOnly` a FIFO or a device is refused too, at once, without waiting on a writer or
// reading an endless stream. On failure `error` names the reason.
FileRead ReadWholeFile(const std::string& path, std::string& text, std::string& error,
                       bool regularOnly = false);

// Replaces the content of `path`. A symlink stays a symlink: the file written is its target, and
// the temporary file lies in the target's folder. The file keeps its mode; a new one gets the
// mode the umask leaves of 0666. On failure `error` names the reason, and `cause`, when given,
// is its errno.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error,
                         int* cause = nullptr);

// The file a write of `path` replaces: `path` itself, or the end of its chain of symlinks, which
// need not exist yet. False, with `error` naming the reason, for a chain that cannot be read or
// loops.
bool FollowLinks(const std::string& path, std::filesystem::path& target, std::string& error);

// Removes the temporary files that writes of `path` killed before their rename left behind. Only
// for the holder of the checkpoint's lock (checkpoint_lock.h): another process's are its own.
void RemoveLeftTemporaries(const std::string& path);

// A checkpoint's text: the document, then as its last key the XXH3 digest (128 bits, Debian's
// libxxhash) of every byte before that key, so that damage anywhere is told from a checkpoint.
std::string CheckpointText(const OddsDocument& document);

// Reads a checkpoint's text: refuses it when the digest is missing or does not match, then reads
// the document as ParseOddsDocument does. A checkpoint of version 1, written before the digest,
// is read on its figures' consistency alone and marked Undigested: whoever resumes it decides
// whether that is enough.
ReadOddsDocument ReadCheckpointText(const std::string& text);

}  // namespace vantrel
