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

// The file's data written through to the disk, so that a rename never puts an empty or partly
// written file in place of the older one after a crash: the open file (flushed first), or the
// file at path (one another writer made); false with errno set.
bool FlushToDisk(std::FILE* file);
bool FlushToDisk(const std::filesystem::path& path);

// The folder's entries on the disk after a rename in it (best effort: some file systems
// refuse to flush a folder, and Windows has no such call).
void FlushFolderOf(const std::filesystem::path& file);

}  // namespace platform
