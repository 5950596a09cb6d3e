#include "cli/checkpoint_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "cli/document_digest.h"

namespace vantrel {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryRandom = 6;  // the XXXXXX of mkstemp

bool WriteAll(int fd, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The digest's key and where it sits: `,"xxh3_128":"<32 hex digits>"}` and the newline, last.
constexpr std::string_view kDigestKey = ",\"xxh3_128\":\"";
constexpr std::size_t kDigestHexDigits = 32;
constexpr std::string_view kDigestEnd = "\"}\n";
constexpr std::size_t kDigestTail = kDigestKey.size() + kDigestHexDigits + kDigestEnd.size();

std::string VersionPrefix(int version) {
  return "{\"" + std::string(kCheckpointKey) + "\":" + std::to_string(version) + ",";
}

ReadOddsDocument Refused(const std::string& why) { return ReadOddsDocument{std::nullopt, why}; }

}  // namespace

bool FollowLinks(const std::string& path, fs::path& target, std::string& error) {
  target = path;
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code code;
    if (!fs::is_symlink(fs::symlink_status(target, code))) return true;
    const fs::path next = fs::read_symlink(target, code);
    if (code) {
      error = code.message();
      return false;
    }
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  error = std::strerror(ELOOP);
  return false;
}

FileRead ReadWholeFile(const std::string& path, std::string& text, std::string& error,
                       bool regularOnly) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0));
  if (fd < 0) {
    error = std::strerror(errno);
    return errno == ENOENT ? FileRead::Missing : FileRead::Failed;
  }
  const auto fail = [&](const std::string& why) {
    error = why;
    ::close(fd);
    return FileRead::Failed;
  };
  struct stat status {};
  if (::fstat(fd, &status) != 0) return fail(std::strerror(errno));
  if (S_ISDIR(status.st_mode)) return fail("a folder, not a file");
  if (regularOnly && !S_ISREG(status.st_mode)) return fail("not a regular file");
  const std::string tooLarge =
      "larger than any odds document (at most " + std::to_string(kMaxOddsFileBytes) + " bytes)";
  if (S_ISREG(status.st_mode) && status.st_size > kMaxOddsFileBytes) return fail(tooLarge);
  text.clear();
  std::vector<char> buffer(1 << 16);
  while (true) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(std::strerror(errno));
    if (n == 0) break;
    text.append(buffer.data(), static_cast<std::size_t>(n));
    if (static_cast<std::int64_t>(text.size()) > kMaxOddsFileBytes) return fail(tooLarge);
  }
  ::close(fd);
  return FileRead::Read;
}

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error,
                         int* cause) {
  const auto fail = [&](int number) {
    error = std::strerror(number);
    if (cause) *cause = number;
    return false;
  };
  fs::path target;
  if (!FollowLinks(path, target, error)) {
    if (cause) *cause = ELOOP;
    return false;
  }
  struct stat existing {};
  const mode_t mode =
      ::stat(target.c_str(), &existing) == 0 ? existing.st_mode & 07777 : NewFileMode();
  std::string pattern = target.string() + std::string(kTemporaryMark) + "XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return fail(errno);
  const bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
  const int savedErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!ok || !closed || ::rename(name.data(), target.c_str()) != 0) {
    const int number = !ok ? savedErrno : errno;
    ::unlink(name.data());
    return fail(number);
  }
  // The rename itself lasts once the folder is synced; a folder that cannot be opened for
  // reading, or a file system that does not sync folders, leaves that to the system.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    const bool synced = ::fsync(dir) == 0 || errno == EINVAL;
    const int syncErrno = errno;
    ::close(dir);
    if (!synced) return fail(syncErrno);
  }
  return true;
}

void RemoveLeftTemporaries(const std::string& path) {
  fs::path target;
  std::string error;
  if (!FollowLinks(path, target, error)) return;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string prefix = target.filename().string() + std::string(kTemporaryMark);
  std::error_code code;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, code)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != prefix.size() + kTemporaryRandom || name.compare(0, prefix.size(), prefix))
      continue;
    const bool random = std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                                    name.end(), [](unsigned char c) { return std::isalnum(c); });
    if (random && entry.is_regular_file(code) && !entry.is_symlink(code))
      fs::remove(entry.path(), code);
  }
}

std::string CheckpointText(const OddsDocument& document) {
  std::string text = OddsDocumentJson(document, true);
  text.resize(text.size() - 2);  // the closing "}\n"
  return text + std::string(kDigestKey) + Xxh3Hex(text) + std::string(kDigestEnd);
}

ReadOddsDocument ReadCheckpointText(const std::string& text) {
  const std::string current = VersionPrefix(kCheckpointVersion);
  const std::string before = VersionPrefix(1);
  if (text.starts_with(before)) {
    // A digest makes it version 2 whatever the version says: a 2 damaged into a 1.
    if (text.find(kDigestKey) != std::string::npos)
      return Refused("damaged: a digest in a checkpoint of version 1");
    ReadOddsDocument read = ParseOddsDocument(current + text.substr(before.size()), true);
    read.Undigested = read.Document.has_value();
    return read;
  }
  if (!text.starts_with(current)) {
    const ReadOddsDocument read = ParseOddsDocument(text, true);
    return read.Document ? Refused("no digest of its content") : read;
  }
  const std::size_t head = text.size() - std::min(text.size(), kDigestTail);
  if (head < current.size() || text.compare(head, kDigestKey.size(), kDigestKey) != 0 ||
      !text.ends_with(kDigestEnd))
    return Refused("no digest of its content");
  const std::string_view stated(text.data() + head + kDigestKey.size(), kDigestHexDigits);
  if (Xxh3Hex(std::string_view(text.data(), head)) != stated)
    return Refused("damaged: its digest does not match its content");
  return ParseOddsDocument(text.substr(0, head) + "}", true);
}

}  // namespace vantrel
