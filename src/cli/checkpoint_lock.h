#pragma once
// One process per checkpoint: a run on FILE holds an fcntl record lock on FILE.lock, the file
// beside FILE (beside the end of its symlinks), for as long as it lives. fcntl locks work on a
// local disk and on NFS (through the lock manager of NFS 3, or NFS 4 itself), and the system
// drops them when their process ends, however it ends, so the lock of a dead process never
// blocks a new one. The lock file itself stays: removing it while a run holds it would let a
// second run lock a new file of the same name.

#include <sys/types.h>

#include <string>

namespace vantrel {

enum class LockOutcome {
  Held,     // this process holds the lock until it ends
  InUse,    // another process holds it: Holder
  Unlocked  // no lock could be taken (Error says why); nothing shows another process
};

struct CheckpointLock {
  LockOutcome Outcome = LockOutcome::Unlocked;
  pid_t Holder = 0;  // with InUse; 0 when the holder's system does not say (a lock over NFS)
  std::string Error;
  int ErrorNumber = 0;  // errno of Error, when a call failed
};

// Takes the lock of the checkpoint `path` at once, never waiting for it. The lock file is made
// when it is missing, with the mode the umask leaves of 0666; its descriptor stays open, and the
// lock held, until the process ends.
CheckpointLock LockCheckpoint(const std::string& path);

}  // namespace vantrel
