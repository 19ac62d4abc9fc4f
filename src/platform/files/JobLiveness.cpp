#include "platform/files/JobLiveness.h"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tormuna {

namespace {

LockCall lockCall = ::flock;

// A boot id as the kernel writes it: 36 letters of hex digits and dashes.
std::string BootId() {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    if (!std::getline(in, id) || id.size() != 36 ||
        id.find_first_not_of("0123456789abcdef-") != std::string::npos)
        return {};
    return id;
}

std::string HostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::string PidNamespace() {
    struct stat st {};
    if (::stat("/proc/self/ns/pid", &st) != 0) return {};
    return std::to_string(st.st_ino);
}

} // namespace

bool ProcessPlace::SameMachine(const ProcessPlace& other) const {
    return !boot.empty() && !host.empty() && boot == other.boot && host == other.host;
}

bool ProcessPlace::SameNamespace(const ProcessPlace& other) const {
    return SameMachine(other) && !pidNamespace.empty() && pidNamespace == other.pidNamespace;
}

ProcessPlace ThisProcessPlace() {
    return {BootId(), HostName(), PidNamespace()};
}

bool JobEnded(const ProcessPlace& job, pid_t pid, bool lockHeld, int lock) {
    const ProcessPlace here = ThisProcessPlace();
    if (!here.SameMachine(job)) return false;
    if (lockHeld && lock >= 0) {
        if (lockCall(lock, LOCK_EX | LOCK_NB) == 0) return true;
        // Held: by the job, or by another sweep that removes its work.
        if (errno == EWOULDBLOCK) return false;
    }
    // Where the namespace was gone and its number given to another, no
    // process of the old one is left either.
    return pid > 0 && here.SameNamespace(job) && ::kill(pid, 0) != 0 && errno == ESRCH;
}

int TakeLock(int fd, int operation) {
    return lockCall(fd, operation);
}

bool NoLocksHere(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL;
}

LockCall SetLockCall(LockCall call) {
    const LockCall was = lockCall;
    lockCall = call;
    return was;
}

} // namespace tormuna
