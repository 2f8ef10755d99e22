#pragma once
// The fuzz targets: each checks one input surface against an oracle and aborts with a
// message on stderr when the oracle fails. A target's source turns its function into the
// libFuzzer entry with VX_FUZZ_ENTRY; the reproducer test links all of them and replays
// the seeds and every crash found as rows.
#include <cstddef>
#include <cstdint>

#include "platform/Text.h"

int FuzzXmlDocument(const uint8_t* data, size_t size);
int FuzzSetupProperties(const uint8_t* data, size_t size);
int FuzzRegistryFile(const uint8_t* data, size_t size);
int FuzzHostConfiguration(const uint8_t* data, size_t size);
int FuzzChecksumExports(const uint8_t* data, size_t size);
int FuzzSetProperties(const uint8_t* data, size_t size);
int FuzzFpgaFiles(const uint8_t* data, size_t size);
int FuzzStimulusFile(const uint8_t* data, size_t size);
int FuzzDebugCommandFile(const uint8_t* data, size_t size);

// Bytes as text: pairs as UTF-16 code units (any value), or each byte widened.
VxString FuzzText(const uint8_t* data, size_t size, bool wide);

// Reports a broken oracle and stops the process (libFuzzer keeps the input).
[[noreturn]] void FuzzFailure(const char* what);

#if defined(VX_FUZZ_ENTRY)
#define VX_FUZZ_TARGET(function) \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return function(data, size); }
#else
#define VX_FUZZ_TARGET(function)
#endif
