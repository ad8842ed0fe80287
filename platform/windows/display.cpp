#include "platform/display.h"

#include <windows.h>

struct DisplayCheck::Connection {
    bool desktop = false;
};

DisplayCheck::DisplayCheck() : connection_(std::make_unique<Connection>())
{
    // A service or a session without a monitor has nowhere to put the window.
    connection_->desktop = GetSystemMetrics(SM_CMONITORS) > 0;
}

DisplayCheck::~DisplayCheck() = default;

bool DisplayCheck::available() const
{
    return connection_->desktop;
}

std::string DisplayCheck::problem() const
{
    return "Lumivor needs a graphical desktop: no display is attached.";
}

void onDisplayLost(void (*)(int))
{
    // Windows never takes a window from under its program: a closed window reaches the game
    // as an ordinary close.
}
