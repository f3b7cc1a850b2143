#pragma once

// Runs the benchmark rows a program registered, with Google Benchmark's own
// command line (--benchmark_filter=... and the rest); an argument it does
// not know ends the program with 1 before any row runs.
namespace bench {

int RunRows(int argc, char** argv);

} // namespace bench
