/*
 * The empty body lets callers use the shared interface without a platform check.
 */
#include "platform/console.h"

void useStartingConsole()
{
}
