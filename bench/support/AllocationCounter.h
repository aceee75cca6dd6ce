#pragma once

namespace Bench {

// How many times the program allocated so far: every benchmark program replaces the global
// allocation functions with counting ones (support/AllocationCounter.cpp), so a benchmark can
// report allocations per iteration.
long AllocationCount();
// The bytes the program's allocations hold now (as the heap counts them, padding included).
long LiveBytes();

}  // namespace Bench
