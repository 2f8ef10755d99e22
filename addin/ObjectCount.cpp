/*
 * Keeps one counter that is changed and read by atomic operations, so threads need no lock around
 * it.
 */
#include "addin/ObjectCount.h"

#include <atomic>

#include "platform/Com.h"

namespace {
int32_t objectCount = 0;
}

int32_t IncrementObjectCount() { return InterlockedIncrement(&objectCount); }
int32_t DecrementObjectCount() { return InterlockedDecrement(&objectCount); }
int32_t ObjectCount() { return std::atomic_ref<int32_t>(objectCount).load(); }
