#pragma once
// The named commands and queries the add-in answers, with their arguments: what the
// shell's help lists and Tab completes. The add-in offers no way to list them, so they are
// written down here.
#include <span>
#include <string_view>

namespace vxhost {

struct AddInName {
  const char* name;
  const char* arguments;
  const char* help;
};

std::span<const AddInName> AddInCommands();
std::span<const AddInName> AddInQueries();
// Compared as the add-in compares them, without regard to case.
bool IsAddInCommand(std::string_view name);

}  // namespace vxhost
