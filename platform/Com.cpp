#include "platform/Com.h"

#include <atomic>
#include <cstring>

bool operator==(const GUID& a, const GUID& b) {
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
         std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

int32_t InterlockedIncrement(int32_t* value) { return std::atomic_ref<int32_t>(*value).fetch_add(1) + 1; }

int32_t InterlockedDecrement(int32_t* value) { return std::atomic_ref<int32_t>(*value).fetch_sub(1) - 1; }
