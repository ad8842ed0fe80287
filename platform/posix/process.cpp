#include "platform/process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

std::optional<std::string> environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

unsigned long processId()
{
    return static_cast<unsigned long>(::getpid());
}

bool processAlive(unsigned long id)
{
    // Ids beyond pid_t's range (or 0, "this process group") never name one process.
    const auto pid = static_cast<pid_t>(id);
    if (id == 0 || static_cast<unsigned long>(pid) != id || pid < 0)
        return false;
    return ::kill(pid, 0) == 0 || errno == EPERM;
}
