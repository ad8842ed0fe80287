// The game's benchmarks, in a fixed order: the full run first, so the peak memory it reports
// is that of one whole program run and not of the benchmarks after it.
#include "bench_rig.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

void registerFullRunBenchmark();
void registerLoaderBenchmarks();
void registerSoundHeaderBenchmarks();
void registerFrameCostBenchmarks();
void registerAllocationBenchmarks();

int main(int argc, char** argv)
{
    // No sound card here: the null device still streams and plays.
    setenv("ALSOFT_DRIVERS", "null", 0);
    registerFullRunBenchmark();
    registerLoaderBenchmarks();
    registerSoundHeaderBenchmarks();
    registerFrameCostBenchmarks();
    registerAllocationBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The game logs every state change to standard output; only the results go there here.
    std::ostream results(std::cout.rdbuf());
    std::ofstream discard("/dev/null");
    std::cout.rdbuf(discard.rdbuf());
    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    reporter.SetOutputStream(&results);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout.rdbuf(results.rdbuf());
    benchmark::Shutdown();
    return 0;
}
