/*
 * Hands the command line to Google Benchmark and runs every registered row, returning 1 on unknown
 * arguments.
 */
#include "support/RunRows.h"

#include <benchmark/benchmark.h>

namespace bench {

int RunRows(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
