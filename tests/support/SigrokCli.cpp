#include "tests/support/SigrokCli.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace sigrok_cli {

bool Installed() {
  const char* path = std::getenv("PATH");
  const std::string folders = path ? path : "/usr/bin:/bin";
  for (size_t start = 0; start <= folders.size();) {
    const size_t end = std::min(folders.find(':', start), folders.size());
    const std::filesystem::path candidate =
        std::filesystem::path(folders.substr(start, end - start)) / kProgram;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool Run(const std::string& arguments, std::string& output, std::string& error,
         const std::string& decoderFolder) {
  std::string command;
  if (!decoderFolder.empty()) command = "SIGROKDECODE_DIR='" + decoderFolder + "' ";
  command += std::string(kProgram) + " " + arguments + " 2>&1";
  output.clear();
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) {
    error = "cannot run " + command;
    return false;
  }
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  const int status = ::pclose(pipe);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = command + " failed: " + output.substr(0, 2000);
    return false;
  }
  return true;
}

std::string InputFormatOf(const std::string& file) {
  return std::filesystem::path(file).extension() == ".vcd" ? "-I vcd" : "";
}

}  // namespace sigrok_cli
