#pragma once
// A file written whole under a temporary name beside it and then put in its place, so that a
// write that fails leaves the older file as it was: the temporary file made new (never one
// that exists), and the rename that replaces the older file.
#include <cstdio>
#include <filesystem>

namespace platform {

// A new file opened for writing in binary; null with errno set (EEXIST when it exists).
std::FILE* CreateNewFile(const std::filesystem::path& path);

// Renames from to to, replacing a file at to; false with errno set. (Not "ReplaceFile":
// the system's headers take that name.)
bool MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace platform
