#pragma once
// Wraps every entry from the host: the library's module state is current for the call, and
// nothing thrown inside reaches the caller.
#include <new>

#include "addin/CvxProbeAddInApp.h"
#include "platform/Com.h"

template <class Body>
HRESULT AtComEntry(Body&& body) noexcept {
  ModuleStateGuard guard;
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}
