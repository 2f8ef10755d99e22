#include "tools/common/ProgramLayout.h"

#include <initializer_list>
#include <system_error>

#include "platform/Process.h"

namespace vx::tools {
namespace {

std::filesystem::path FirstExisting(std::initializer_list<std::filesystem::path> candidates,
                                    const std::filesystem::path& fallback) {
  for (const std::filesystem::path& candidate : candidates) {
    std::error_code ec;
    if (std::filesystem::exists(candidate, ec)) return candidate.lexically_normal();
  }
  return fallback.lexically_normal();
}

}  // namespace

std::filesystem::path ProgramFolder() {
  const std::string self = platform::RunningProgramPath();
  if (self.empty()) return ".";
  return std::filesystem::path(std::u8string(self.begin(), self.end())).parent_path();
}

namespace {

std::filesystem::path FindBesideInstalledOrBuilt(std::string_view name, std::string_view installedFolder,
                                                 std::string_view buildFolder) {
  const std::filesystem::path folder = ProgramFolder();
  const std::filesystem::path beside = folder / name;
  return FirstExisting({beside, folder / installedFolder / name, folder / buildFolder / name}, beside);
}

}  // namespace

std::filesystem::path FindPlugin(std::string_view name, std::string_view buildFolder) {
  return FindBesideInstalledOrBuilt(name, VX_PLUGINDIR_FROM_BINDIR, buildFolder);
}

std::filesystem::path FindLibrary(std::string_view name, std::string_view buildFolder) {
  return FindBesideInstalledOrBuilt(name, VX_LIBDIR_FROM_BINDIR, buildFolder);
}

std::filesystem::path FindAddInsFolder(std::string_view buildFolder) {
  const std::filesystem::path folder = ProgramFolder();
  const std::filesystem::path build = folder / buildFolder;
  return FirstExisting({folder / VX_ADDINSDIR_FROM_BINDIR, build}, build);
}

}  // namespace vx::tools
