#pragma once
// Starting a program and waiting for its end, its standard streams connected to files.
#include <string>
#include <vector>

namespace platform {

// Runs argv[0] (a path) with the arguments after it, standard input read from inputPath and
// standard output and error written to outputPath and errorPath (created or emptied). The
// program's exit code, or -1 when it could not be started or did not exit normally.
int RunProgramWithFiles(const std::vector<std::string>& argv, const std::string& inputPath,
                        const std::string& outputPath, const std::string& errorPath);

// The program's arguments after its name, in UTF-8 whatever the system's code page (Windows
// hands main() its arguments in the ANSI code page; they are taken from the wide command line).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The path of the running program's file (UTF-8), or empty when the system does not say.
std::string RunningProgramPath();

}  // namespace platform
