#include "cli/checkpoint_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli/checkpoint_file.h"

namespace vantrel {

namespace {

struct flock WholeFile(short type) {
  struct flock whole {};
  whole.l_type = type;
  whole.l_whence = SEEK_SET;
  whole.l_start = 0;
  whole.l_len = 0;  // to the end, however long
  return whole;
}

}  // namespace

CheckpointLock LockCheckpoint(const std::string& path) {
  CheckpointLock lock;
  std::filesystem::path target;
  if (!FollowLinks(path, target, lock.Error)) return lock;
  const std::string lockPath = target.string() + ".lock";
  // Never closed: closing any descriptor of the lock file would drop the lock.
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) {
    lock.ErrorNumber = errno;
    lock.Error = lockPath + ": " + std::strerror(errno);
    return lock;
  }
  // A holder that ends between the two calls leaves the lock free: try again.
  for (int attempt = 0; attempt < 8; ++attempt) {
    struct flock mine = WholeFile(F_WRLCK);
    if (::fcntl(fd, F_SETLK, &mine) == 0) {
      lock.Outcome = LockOutcome::Held;
      return lock;
    }
    if (errno != EAGAIN && errno != EACCES) {
      lock.ErrorNumber = errno;
      lock.Error = lockPath + ": " + std::strerror(errno);
      ::close(fd);
      return lock;
    }
    struct flock theirs = WholeFile(F_WRLCK);
    if (::fcntl(fd, F_GETLK, &theirs) == 0 && theirs.l_type != F_UNLCK) {
      lock.Outcome = LockOutcome::InUse;
      lock.Holder = theirs.l_pid > 0 ? theirs.l_pid : 0;
      ::close(fd);
      return lock;
    }
  }
  lock.Outcome = LockOutcome::InUse;  // held and released over and over: someone is at work
  ::close(fd);
  return lock;
}

}  // namespace vantrel
