#pragma once
// The process's environment: its variables, which the add-in library reads too (its time
// scale, its registry file; it keeps its own copy of the platform layer), and its process id.
#include <string>

namespace platform {

// False when the system refuses (a name with '=', no memory).
bool SetEnvironmentValue(const std::string& name, const std::string& value);

// This process's id, for names that other processes do not take.
unsigned long ProcessId();

}  // namespace platform
