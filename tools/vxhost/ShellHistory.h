#pragma once
// The shell's command history, kept between runs in the user's state folder:
// $XDG_STATE_HOME/vx/vxhost_history, else ~/.local/state/vx/vxhost_history.
#include <string>
#include <vector>

namespace vxhost {

class ShellHistory {
 public:
  static constexpr size_t kMaxEntries = 1000;

  // The file's path; empty when neither XDG_STATE_HOME nor HOME is set.
  static std::string DefaultPath();

  explicit ShellHistory(std::string path = DefaultPath()) : path_(std::move(path)) {}

  // Reads the file once; a missing file is an empty history. False with a one-line reason
  // for a file that cannot be read; the history then starts empty and is not kept.
  bool Load(std::string& error);
  // Appends the line to the history and to the file (created with its folder, readable by
  // the user only). False with a one-line reason when the file cannot be written; later
  // lines are then kept for this run only.
  bool Add(const std::string& line, std::string& error);

  const std::vector<std::string>& Entries() const { return entries_; }
  const std::string& Path() const { return path_; }

 private:
  bool Rewrite(std::string& error) const;

  std::string path_;
  std::vector<std::string> entries_;
  bool loaded_ = false;
};

}  // namespace vxhost
