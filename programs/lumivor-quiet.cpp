// The quiet build: no music at all, and a window without antialiasing.
#include "app/front_end.h"

int main()
{
    return runProgram(quietBuild);
}
