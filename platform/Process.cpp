#include "platform/Process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace platform {

int RunProgramWithFiles(const std::vector<std::string>& argv, const std::string& inputPath,
                        const std::string& outputPath, const std::string& errorPath) {
  if (argv.empty()) return -1;
  const pid_t child = fork();
  if (child == 0) {
    const auto redirect = [](const std::string& path, int flags, int target) {
      const int fd = open(path.c_str(), flags, 0600);
      if (fd < 0 || dup2(fd, target) < 0) _exit(127);
      close(fd);
    };
    redirect(inputPath, O_RDONLY, STDIN_FILENO);
    redirect(outputPath, O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
    redirect(errorPath, O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) return WEXITSTATUS(status);
  return -1;
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

std::string RunningProgramPath() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

}  // namespace platform
