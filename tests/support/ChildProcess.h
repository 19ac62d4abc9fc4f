#pragma once
// Runs a piece of a test in a child process, as another user when the tests
// run as the superuser: permissions do not bind root, so what an ordinary
// user meets can only be seen from such a child.
#include <csignal>
#include <cstddef>
#include <exception>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tormuna::testing {

// The user whose rights stand for an ordinary user's.
inline constexpr uid_t kNobody = 65534;

// What fn gives, run in a child process as the given user (0: as this one),
// under a deadline: a child that waits on what it found is killed and
// reported as hung rather than holding the test. The deadline leaves room for
// a sanitized build on a loaded machine. Exceptions come back as text.
inline std::string InChildProcess(const std::function<std::string()>& fn, uid_t user = 0) {
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        ::alarm(60);
        if (user != 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(user, user, user) != 0 ||
                          ::setresuid(user, user, user) != 0))
            ::_exit(3);
        std::string message;
        try {
            message = fn();
        } catch (const std::exception& e) {
            message = std::string("error: ") + e.what();
        }
        for (std::size_t done = 0; done < message.size();) {
            const ssize_t n = ::write(out[1], message.data() + done, message.size() - done);
            if (n <= 0) ::_exit(4);
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(out[1]);
    std::string message;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? "the child hung"
                                           : "the child died of signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) == 3) return "could not switch user";
    return message;
}

// What fn gives run as an ordinary user: as nobody when the tests run as the
// superuser, else as this user.
inline std::string AsOrdinaryUser(const std::function<std::string()>& fn) {
    return InChildProcess(fn, ::geteuid() == 0 ? kNobody : 0);
}

// Whether the ordinary user reaches folder. Not under a temporary folder
// that only its owner may enter (pam_tmpdir gives the superuser /tmp/user/0,
// mode 0700): there a test of what that user meets cannot be made.
inline bool OrdinaryUserReaches(const std::string& folder) {
    return AsOrdinaryUser([&] { return std::string(::access(folder.c_str(), X_OK) == 0 ? "yes" : "no"); }) ==
           "yes";
}

} // namespace tormuna::testing
