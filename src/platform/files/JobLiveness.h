#pragma once
// Whether a job that left work in a folder others share has surely ended.
// Two proofs are trusted, each only where it holds:
//  - the job's lock (flock) can be taken, where the job recorded that it
//    held it, and only by a sweep on the same machine in the same system
//    start. The kernel lets go of a lock when its holder ends, however it
//    ends, and every process namespace on that kernel sees it. Another
//    machine sees it only where the file system shares locks between
//    machines, which NFS mounted with local_lock=flock (or nolock) does not:
//    there the other machine takes the lock freely.
//  - the job's process id names no process, only where the sweep runs on the
//    same machine, in the same system start and in the same pid namespace as
//    the job recorded: anywhere else the number names another process or
//    none, whatever the job's state.
// A job that cannot be judged by either keeps its work.
#include <string>
#include <sys/types.h>

namespace tormuna {

// Where a process runs, as far as its process id has a meaning. A part that
// could not be read is empty, and an empty part matches nothing.
struct ProcessPlace {
    std::string boot;         // /proc/sys/kernel/random/boot_id: this machine in this system start
    std::string host;         // the host name
    std::string pidNamespace; // the inode of /proc/self/ns/pid, unique within one system start

    // Both known, on one machine in one system start: one kernel's locks.
    bool SameMachine(const ProcessPlace& other) const;
    // And in one pid namespace: one meaning of a process id.
    bool SameNamespace(const ProcessPlace& other) const;
};

// The calling process's place, read anew: a process can move to another
// namespace.
ProcessPlace ThisProcessPlace();

// Whether the job that ran at job as process pid has surely ended, as a sweep
// here can tell. lock is the job's lock file opened by the sweep, or -1;
// lockHeld says that the job recorded holding it. When the lock is taken it
// stays with lock until that is closed, so that the job's work is removed
// before another job could take it.
bool JobEnded(const ProcessPlace& job, pid_t pid, bool lockHeld, int lock);

// flock, or what a test put in its place, for every job and sweep of the
// files layer.
int TakeLock(int fd, int operation);

// How a file system that keeps no locks refuses one: NFS without its lock
// service says ENOLCK, some FUSE file systems EOPNOTSUPP or ENOSYS, others
// EINVAL.
bool NoLocksHere(int error);

// For the tests only. The call that takes the jobs' locks (flock) is
// replaced by call, which can fail as a file system without locks does;
// gives the call it replaced.
using LockCall = int (*)(int fd, int operation);
LockCall SetLockCall(LockCall call);

} // namespace tormuna
