#include "platform/process.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

#include <cstdlib>

std::optional<std::string> environmentValue(const char* name)
{
    // The wide form, so a user or folder name outside the ANSI code page comes through whole.
    const wchar_t* value = _wgetenv(wideText(name).c_str());
    return value ? std::optional<std::string>(utf8Text(value)) : std::nullopt;
}

unsigned long processId()
{
    return GetCurrentProcessId();
}

bool processAlive(unsigned long id)
{
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD status = 0;
    const bool running = GetExitCodeProcess(process, &status) && status == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}
