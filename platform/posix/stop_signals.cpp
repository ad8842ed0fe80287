#include "platform/stop_signals.h"

#include <csignal>

namespace {

// Written inside the handler, so only a lock-free flag will do.
volatile std::sig_atomic_t stopAsked = 0;

extern "C" void askToStop(int)
{
    stopAsked = 1;
}

} // namespace

void catchStopSignals()
{
    struct sigaction action {};
    action.sa_handler = &askToStop;
    sigemptyset(&action.sa_mask);
    // System calls carry on: the main loop sees the flag within a frame anyway.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool stopSignalled()
{
    return stopAsked != 0;
}
