#pragma once

// Permissions do not stop root, and the tests often run as root: a check that needs a folder
// the program may not read or write runs its piece in a child process as nobody instead.

#include <functional>
#include <optional>
#include <string>

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// What `piece` returns, run as nobody (in a child process) when this process is root and as it
// is otherwise; nothing when no child could take nobody's ids. `piece` must not use gtest's
// checks, which would run in the child; the child's own standard output and error are dropped.
inline std::optional<std::string> asPlainUser(const std::function<std::string()>& piece)
{
    if (::geteuid() != 0)
        return piece();
    int ends[2];
    if (::pipe(ends) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        // The libraries' own complaints in the child (OpenAL's state is not its to use) go nowhere.
        const int nowhere = ::open("/dev/null", O_WRONLY);
        ::dup2(nowhere, 1);
        ::dup2(nowhere, 2);
        constexpr uid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(2);
        const std::string text = piece();
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t wrote = ::write(ends[1], text.data() + done, text.size() - done);
            if (wrote <= 0)
                ::_exit(3);
            done += static_cast<std::size_t>(wrote);
        }
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; child > 0 && (got = ::read(ends[0], buffer, sizeof(buffer))) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return text;
}
