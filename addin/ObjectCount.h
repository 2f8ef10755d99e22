#pragma once
// The library's count of live connection objects, live class factories and server locks;
// the library may be unloaded only when it is 0 or less.
#include <cstdint>

int32_t IncrementObjectCount();
int32_t DecrementObjectCount();
int32_t ObjectCount();
