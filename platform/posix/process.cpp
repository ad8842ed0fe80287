#include "platform/process.h"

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
