// The quiet build: no music at all, and a window without antialiasing.
#include "app/program_start.h"

int main(int argc, char** argv)
{
    return runFromCommandLine(argc, argv, quietBuild);
}
