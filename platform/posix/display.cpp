/*
 * Opens its own X connection to learn whether a desktop can be reached, and keeps it until the
 * DisplayCheck is destroyed. Separately, onDisplayLost stores a callback and installs two
 * process-wide Xlib handlers, which print one line and end the program through that callback.
 */
#include "platform/display.h"

#include "platform/process.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <iostream>

struct DisplayCheck::Connection {
    Display* display = nullptr;
};

DisplayCheck::DisplayCheck() : connection_(std::make_unique<Connection>())
{
    // Asked directly, before SFML opens a window: SFML aborts when there is no display.
    connection_->display = XOpenDisplay(nullptr);
}

DisplayCheck::~DisplayCheck()
{
    if (connection_->display)
        XCloseDisplay(connection_->display);
}

bool DisplayCheck::available() const
{
    return connection_->display != nullptr;
}

std::string DisplayCheck::problem() const
{
    const std::optional<std::string> display = environmentValue("DISPLAY");
    const std::string what = display && !display->empty() ? "cannot open the X display \"" + *display + "\""
                                                          : std::string("no X display (DISPLAY is not set)");
    return "Lumivor needs a graphical desktop: " + what + ".";
}

namespace {

void (*leaveProgram)(int) = nullptr;

[[noreturn]] void leave()
{
    if (leaveProgram)
        leaveProgram(1);
    // Reached when no callback is set or the callback returns, which keeps the [[noreturn]]
    // promise; no destructors or atexit handlers run.
    std::_Exit(1);
}

int onDisplayError(Display* display, XErrorEvent* error)
{
    char text[96] = {};
    XGetErrorText(display, error->error_code, text, sizeof(text));
    std::cerr << "The window is gone (X error: " << text << "), leaving\n";
    leave();
}

int onDisplayConnectionLost(Display*)
{
    std::cerr << "Lost the connection to the display, leaving\n";
    leave();
}

} // namespace

void onDisplayLost(void (*leave)(int status))
{
    // The parameter hides the function leave() above; it is stored before the handlers that need
    // it are installed.
    leaveProgram = leave;
    XSetErrorHandler(&onDisplayError);
    XSetIOErrorHandler(&onDisplayConnectionLost);
}
