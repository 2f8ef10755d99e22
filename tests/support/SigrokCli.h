#pragma once
// sigrok-cli as the tests run it: whether it is installed, and one run with its output.
#include <string>

namespace sigrok_cli {

inline constexpr char kProgram[] = "sigrok-cli";

// Whether sigrok-cli is on PATH.
bool Installed();

// Runs sigrok-cli with `arguments` (a shell word list; quote file names yourself), with
// SIGROKDECODE_DIR set to `decoderFolder` when it is not empty, so that a decoder of the
// build tree is found before the installed ones. True with standard output and error in
// `output` when it exits 0; false with the command and its output in `error` otherwise.
bool Run(const std::string& arguments, std::string& output, std::string& error,
         const std::string& decoderFolder = "");

// The capture's format for sigrok-cli: "-I vcd" for a Value Change Dump, nothing for a session.
std::string InputFormatOf(const std::string& file);

}  // namespace sigrok_cli
