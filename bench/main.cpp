// The game's benchmarks, in a fixed order: the full run first, so the peak memory it reports
// is that of one whole program run and not of the benchmarks after it.
#include "bench_rig.h"

#include <cstdlib>

void registerFullRunBenchmark();
void registerLoaderBenchmarks();
void registerFrameCostBenchmarks();
void registerAllocationBenchmarks();

int main(int argc, char** argv)
{
    // No sound card here: the null device still streams and plays.
    setenv("ALSOFT_DRIVERS", "null", 0);
    registerFullRunBenchmark();
    registerLoaderBenchmarks();
    registerFrameCostBenchmarks();
    registerAllocationBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
