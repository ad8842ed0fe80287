// The full build: intro tune, layered music, antialiased window.
#include "app/front_end.h"

int main()
{
    return runProgram(fullBuild);
}
