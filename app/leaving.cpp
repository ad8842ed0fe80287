/*
 * Ends the process at once, on request or on display loss, flushing the console first.
 */
#include "app/leaving.h"

#include "platform/display.h"

#include <cstdlib>
#include <iostream>

void leaveAtOnce(int status)
{
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(status);
}

void leaveWhenTheDisplayIsLost()
{
    onDisplayLost(&leaveAtOnce);
}
