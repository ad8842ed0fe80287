#include "app/leaving.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <iostream>

namespace {

int onDisplayError(Display* display, XErrorEvent* error)
{
    char text[96] = {};
    XGetErrorText(display, error->error_code, text, sizeof(text));
    std::cerr << "The window is gone (X error: " << text << "), leaving\n";
    leaveAtOnce(1);
}

int onDisplayLost(Display*)
{
    std::cerr << "Lost the connection to the display, leaving\n";
    leaveAtOnce(1);
}

} // namespace

void leaveAtOnce(int status)
{
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(status);
}

void leaveWhenTheDisplayIsLost()
{
    XSetErrorHandler(&onDisplayError);
    XSetIOErrorHandler(&onDisplayLost);
}
