#pragma once
// The heap of the whole process, as the benchmarks measure it: every malloc, calloc, realloc,
// aligned allocation and free of the program and of every library it loads (operator new
// included) passes through the counter, which keeps the bytes in use and their peak.
#include <cstdint>

namespace heap_counter {

int64_t InUse();
// The peak since the last ResetPeak (which sets it to what is in use now).
int64_t Peak();
void ResetPeak();

}  // namespace heap_counter
