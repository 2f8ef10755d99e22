#pragma once
// The process's environment: its variables, which the add-in library reads too (its time
// scale, its registry file; it keeps its own copy of the platform layer), the path of the
// running program and its process id.
#include <filesystem>
#include <string>

namespace platform {

// False when the system refuses (a name with '=', no memory).
bool SetEnvironmentValue(const std::string& name, const std::string& value);

// The running program's file; empty when the system does not tell.
std::filesystem::path RunningProgramPath();

// This process's id, for names that other processes do not take.
unsigned long ProcessId();

}  // namespace platform
