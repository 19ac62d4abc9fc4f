// Loaded by the tests (LD_PRELOAD) into a program run as a process: its every
// flock fails with the error number in TORMUNA_FLOCK_ERROR (ENOLCK when
// unset), as on a file system that keeps no locks, such as NFS without its
// lock service.
#include <cerrno>
#include <cstdlib>

extern "C" int flock(int, int) {
    const char* error = std::getenv("TORMUNA_FLOCK_ERROR");
    errno = error != nullptr ? std::atoi(error) : ENOLCK;
    return -1;
}
