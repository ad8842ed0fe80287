// The full build: intro tune, layered music, antialiased window.
#include "app/program_start.h"

int main(int argc, char** argv)
{
    return runFromCommandLine(argc, argv, fullBuild);
}
