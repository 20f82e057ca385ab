// Runs the keep benchmarks, then ends the Vellix that the panel benchmarks share while its
// plug-ins are loaded: after main, their static objects may be gone before it ends.
#include <benchmark/benchmark.h>

#include "KeepSession.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    keepbench::EndSharedSession();
    return 0;
}
