// The include-layer check as a program on a small tree of its own: it reads the files git
// tracks and, when the build's list is given, the files the build compiles that git does not
// track yet, and the headers they include.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

// Runs the built checker as a separate process on a small git repository and judges it by exit
// code and printed text. SetUp writes and commits a tree that keeps the rules, then each test adds
// or rewrites files with Write and calls Check, with or without a build list. GoogleTest makes a
// new fixture for each test, so no test sees another's files.
struct Result {
  int exitCode;
  std::string out;
};

class IncludeLayersProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // With an empty root the paths in Write would become relative and land in the current
    // directory; a fatal failure here also skips the test body.
    ASSERT_FALSE(root().empty());
    Write("platform/CMakeLists.txt", "add_library(vx_platform STATIC Good.cpp)\n");
    Write("platform/Good.cpp", "#include \"platform/Good.h\"\n");
    Write("platform/Good.h", "#pragma once\n#include <string>\n");
    Write("xml/Document.h", "#pragma once\n");
    // Only these are tracked; what a test adds later is not.
    ASSERT_EQ(
        Shell("git init -q && git add platform xml && git -c user.name=t -c user.email=t@t commit -qm t"), 0);
  }
  const fs::path& root() const { return folder_.path(); }
  void Write(const std::string& file, const std::string& text) const {
    fs::create_directories((root() / file).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // command reads it.
    std::ofstream(root() / file) << text;
  }
  // Returns the raw status of std::system, not an exit code, so compare it only with 0.
  int Shell(const std::string& command) const {
    return std::system(("cd '" + root().string() + "' && " + command + " >/dev/null 2>&1").c_str());
  }
  // An empty compiledList leaves out the second argument, so the checker sees only what git lists.
  Result Check(const std::string& compiledList = "") const {
    const fs::path out = root() / ".out";
    std::string command = std::string("'") + VX_INCLUDE_LAYERS + "' '" + root().string() + "'";
    if (!compiledList.empty()) {
      Write(".compiled", compiledList);
      command += " '" + (root() / ".compiled").string() + "'";
    }
    const int status = std::system((command + " >'" + out.string() + "' 2>&1").c_str());
    std::ifstream in(out);
    return {WEXITSTATUS(status), std::string(std::istreambuf_iterator<char>(in), {})};
  }

 private:
  TemporaryFolder folder_{"vx-layers"};
};

TEST_F(IncludeLayersProgram, AnUntrackedSourceTheBuildCompilesIsChecked) {
  // platform is below xml: it may not include its headers.
  Write("platform/Untracked.cpp", "#include \"xml/Document.h\"\n");
  EXPECT_EQ(Check().exitCode, 0) << "without the build's list only the tracked files are read";
  const Result result = Check("platform/CMakeLists.txt\nplatform/Good.cpp\nplatform/Untracked.cpp\n");
  EXPECT_EQ(result.exitCode, 1) << result.out;
  EXPECT_NE(result.out.find("platform/Untracked.cpp:1: #include \"xml/Document.h\" breaks the rule"),
            std::string::npos)
      << result.out;
}

TEST_F(IncludeLayersProgram, AnUntrackedHeaderACompiledSourceIncludesIsChecked) {
  // Good.cpp is tracked and read from the working tree, so the new include counts without a git
  // add. New.h is in neither list and is reached only through that include.
  Write("platform/Good.cpp", "#include \"platform/Good.h\"\n#include \"platform/New.h\"\n");
  Write("platform/New.h", "#pragma once\n#include <QWidget>\n");
  const Result result = Check("platform/Good.cpp\n");
  EXPECT_EQ(result.exitCode, 1) << result.out;
  EXPECT_NE(result.out.find("platform/New.h:2: #include <QWidget> breaks the rule"), std::string::npos)
      << result.out;
}

TEST_F(IncludeLayersProgram, AnUntrackedCMakeFileTheBuildReadsIsChecked) {
  Write("xml/CMakeLists.txt", "add_library(vx_xml STATIC Document.cpp)\n");
  Write("platform/CMakeLists.txt",
        "add_library(vx_platform STATIC Good.cpp)\ntarget_link_libraries(vx_platform PRIVATE vx_xml)\n");
  ASSERT_EQ(Shell("git add platform/CMakeLists.txt"), 0);
  EXPECT_EQ(Check().exitCode, 0) << "vx_xml's file is not tracked, so its target is unknown";
  // Listing xml/CMakeLists.txt makes vx_xml a known target, and platform (layer 0) may not link
  // xml (layer 1).
  const Result result = Check("platform/CMakeLists.txt\nxml/CMakeLists.txt\nplatform/Good.cpp\n");
  EXPECT_EQ(result.exitCode, 1) << result.out;
  EXPECT_NE(result.out.find("platform/CMakeLists.txt: links vx_xml (xml/CMakeLists.txt)"), std::string::npos)
      << result.out;
}

// The newline matters: "" would run without a list, while a lone blank line gives a list that
// names no file.
TEST_F(IncludeLayersProgram, AnEmptyBuildListIsAnError) { EXPECT_EQ(Check("\n").exitCode, 2); }

}  // namespace
