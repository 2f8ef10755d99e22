#pragma once
// The process's environment: its variables, which the add-in library reads too (its time
// scale, its registry file; it keeps its own copy of the platform layer), and the path of
// the running program.
#include <filesystem>
#include <string>

namespace platform {

// False when the system refuses (a name with '=', no memory).
bool SetEnvironmentValue(const std::string& name, const std::string& value);

// The running program's file; empty when the system does not tell.
std::filesystem::path RunningProgramPath();

}  // namespace platform
