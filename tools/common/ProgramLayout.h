#pragma once
// Where a tool finds its companions, relative to its own folder, so that it needs no
// environment: beside itself, in the installed tree (bin/ beside the library folder, the
// plug-in folder and the add-ins tree) or in the build tree.
#include <filesystem>
#include <string_view>

namespace vx::tools {

// The folder of the running program ("." when it cannot be told).
std::filesystem::path ProgramFolder();

// The plug-in `name` beside the program, else in the installed plug-in folder, else in
// `buildFolder` (the plug-in's build-tree folder relative to the program's); when none of
// them has it, the path beside the program.
std::filesystem::path FindPlugin(std::string_view name, std::string_view buildFolder);

// The same for a shared library of the installed library folder (lib/ or lib/TRIPLET/).
std::filesystem::path FindLibrary(std::string_view name, std::string_view buildFolder);

// The installed add-ins tree, else `buildFolder` (relative to the program's folder); the
// latter when neither exists.
std::filesystem::path FindAddInsFolder(std::string_view buildFolder);

}  // namespace vx::tools
