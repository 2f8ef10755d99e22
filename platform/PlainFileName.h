#pragma once
// Whether a file name that a version description names stays inside its folder. The add-in
// reads the names with it and the build's bits generator (tools/vxbits) writes by it, so a
// name the one takes the other takes too. Header-only and free of the platform library: the
// generator runs at build time and links nothing of the add-in.
//
// Refused: "..", a name with a separator of either kind, a name that starts with a drive
// letter. Any other name stays in the folder: "a..b.hex" and "..." too, and the empty name
// (the folder itself, which nothing opens).
#include <string_view>

namespace plain_file_name {

template <typename Char>
constexpr bool Check(std::basic_string_view<Char> name) {
  if (name.size() == 2 && name[0] == Char('.') && name[1] == Char('.')) return false;
  const auto letter = [](Char c) {
    return (c >= Char('A') && c <= Char('Z')) || (c >= Char('a') && c <= Char('z'));
  };
  if (name.size() >= 2 && name[1] == Char(':') && letter(name[0])) return false;
  for (Char c : name) {
    if (c == Char('\\') || c == Char('/')) return false;
  }
  return true;
}

}  // namespace plain_file_name

constexpr bool IsPlainFileName(std::u16string_view name) { return plain_file_name::Check(name); }
constexpr bool IsPlainFileName(std::string_view name) { return plain_file_name::Check(name); }
