#include "platform/stop_signals.h"

#include <windows.h>

#include <atomic>

namespace {

// The handler runs on a thread of its own.
std::atomic<bool> stopAsked{false};

BOOL WINAPI askToStop(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    stopAsked.store(true);
    // The console closing ends the process once this returns: a moment for the main loop to close first.
    if (event == CTRL_CLOSE_EVENT)
        Sleep(2000);
    return TRUE;
}

} // namespace

void catchStopSignals()
{
    SetConsoleCtrlHandler(&askToStop, TRUE);
}

bool stopSignalled()
{
    return stopAsked.load();
}
