// Installs the build into a temporary DESTDIR once, then uses the installed tree the way a
// user and a decoder author do: the tools with an empty environment, the checksum library
// from C through pkg-config and from C++ through find_package.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "crc/ExportList.h"
#include "tests/support/RowNames.h"

namespace fs = std::filesystem;

namespace {

constexpr char kPrefix[] = "/usr/local";

struct CommandRun {
  int exitCode = -1;   // -1 when it did not exit normally
  std::string output;  // standard output and standard error together
};

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs a shell command line in `folder` (callers quote what needs it).
CommandRun Run(const fs::path& folder, const std::string& command) {
  const fs::path output = folder / "output.txt";
  const int status = std::system((command + " >" + Quoted(output.string()) + " 2>&1").c_str());
  CommandRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = ReadFile(output);
  return run;
}

// The build installed into a DESTDIR of a temporary folder, once for the whole program and
// removed at its end.
class InstalledTree {
 public:
  static const InstalledTree& Get() {
    static const InstalledTree tree;
    return tree;
  }
  ~InstalledTree() {
    std::error_code ec;
    fs::remove_all(work_, ec);
  }

  bool installed() const { return install_.exitCode == 0; }
  const std::string& installOutput() const { return install_.output; }
  // A folder for the tests' own files.
  const fs::path& work() const { return work_; }
  const fs::path& destDir() const { return destDir_; }
  // A path of the installed tree as the DESTDIR holds it.
  fs::path Path(const std::string& relative = {}) const {
    return destDir_ / fs::path(kPrefix).relative_path() / relative;
  }

 private:
  InstalledTree() {
    std::string folder = (fs::temp_directory_path() / "vx-install-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
      install_.output = "cannot make a temporary folder";
      return;
    }
    work_ = folder;
    destDir_ = work_ / "destdir";
    install_ = Run(work_, "DESTDIR=" + Quoted(destDir_.string()) + " " + Quoted(VX_CMAKE) + " --install " +
                              Quoted(VX_BUILD_DIR) + " --prefix " + kPrefix);
  }

  fs::path work_;
  fs::path destDir_;
  CommandRun install_;
};

class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(tree_.installed()) << tree_.installOutput(); }

  fs::path Installed(const std::string& relative = {}) const { return tree_.Path(relative); }
  CommandRun Run(const std::string& command) const { return ::Run(tree_.work(), command); }
  CommandRun RunWithEmptyEnvironment(const std::string& command) const { return Run("env -i " + command); }

  const InstalledTree& tree_ = InstalledTree::Get();
};

struct InstalledFile {
  const char* name;
  std::string path;  // relative to the prefix
  bool expected;     // false: this build makes no such file
};

std::vector<InstalledFile> InstalledFiles() {
  const std::string libs = VX_INSTALL_LIBDIR "/";
  const std::string plugins = VX_INSTALL_PLUGINDIR "/";
  const std::string docs = VX_INSTALL_DATADIR "/doc/";
  const std::string cmake = VX_INSTALL_CMAKEDIR "/";
  const std::string man = VX_INSTALL_MANDIR "/man1/";
  const std::string addIns = VX_INSTALL_ADDINSDIR "/Corvane/V7108/";
  return {
      {"vxhost", VX_INSTALL_BINDIR "/vxhost", true},
      {"vxcrc", VX_INSTALL_BINDIR "/vxcrc", true},
      {"AddIn", plugins + "vxProbeAddInV7108.so", true},
      {"ChecksumLibrary", libs + "libvxProtocols.so.1.0.0", true},
      {"ChecksumLibrarySoname", libs + "libvxProtocols.so.1", true},
      {"ChecksumLibraryPlainName", libs + "vxProtocols.so", true},
      {"ChecksumLibraryLink", libs + "libvxProtocols.so", true},
      {"Header", VX_INSTALL_INCLUDEDIR "/vxProtocols.h", true},
      {"CxxHeader", VX_INSTALL_INCLUDEDIR "/vxProtocols.hpp", true},
      {"LibraryManPage", VX_INSTALL_MANDIR "/man3/vxProtocols.3.gz", true},
      {"ExportManPage", VX_INSTALL_MANDIR "/man3/SASCRC32.3.gz", true},
      {"PythonStubsPackage", VX_INSTALL_PYTHONDIR "/vxprotocols-stubs/__init__.pyi", true},
      {"PythonMetadata", VX_INSTALL_PYTHONDIR "/vxprotocols-" VX_PROJECT_VERSION ".dist-info/METADATA", true},
      {"CMakePackage", cmake + "vxProtocolsConfig.cmake", true},
      {"CMakePackageVersion", cmake + "vxProtocolsConfigVersion.cmake", true},
      {"CMakeTargets", cmake + "vxProtocolsTargets.cmake", true},
      {"PkgConfigFile", VX_INSTALL_PKGCONFIGDIR "/vxprotocols.pc", true},
      {"Readme", VX_INSTALL_DOCDIR "/README.md", true},
      {"ExampleSession", VX_INSTALL_DOCDIR "/examples/session.vx", true},
      {"DesktopEntry", VX_INSTALL_DATADIR "/applications/vxhost-gui.desktop", VX_HAS_HOST_WINDOW},
      {"ProtocolDecoder", VX_INSTALL_DATADIR "/libsigrokdecode/decoders/v7108/pd.py", true},
      {"DesktopIcon", VX_INSTALL_DATADIR "/icons/hicolor/scalable/apps/vxhost-gui.svg", VX_HAS_HOST_WINDOW},
      {"vxhostManPage", man + "vxhost.1.gz", VX_HAS_MAN_PAGES},
      {"vxcrcManPage", man + "vxcrc.1.gz", VX_HAS_MAN_PAGES},
      {"Copyright", docs + "vxprobe/copyright", true},
      {"Changelog", docs + "vxprobe/changelog.Debian.gz", true},
      {"LibraryCopyright", docs + "libvxprotocols1/copyright", true},
      {"DevelopmentCopyright", docs + "libvxprotocols-dev/copyright", true},
      {"FpgaFolder", addIns + "FPGA", VX_HAS_ADDINS_TREE},
      {"StimulusFolder", addIns + "Stimulus", VX_HAS_ADDINS_TREE},
  };
}

class InstalledFileTest : public InstallTest, public ::testing::WithParamInterface<InstalledFile> {};

TEST_P(InstalledFileTest, IsInstalled) {
  if (!GetParam().expected) GTEST_SKIP() << "this build makes no " << GetParam().path;
  EXPECT_TRUE(fs::exists(Installed(GetParam().path))) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(Tree, InstalledFileTest, ::testing::ValuesIn(InstalledFiles()),
                         NamedRow<&InstalledFile::name>());

// The installed tree is the build's, generated bits files included: every file of the
// build's add-ins tree is installed with the same bytes.
TEST_F(InstallTest, ShippedAddInsTreeIsTheBuildsWithItsGeneratedBits) {
  if (!VX_HAS_ADDINS_TREE) GTEST_SKIP() << "this build ships no add-ins tree";
  const fs::path build = fs::path(VX_BUILD_DIR) / "addins";
  size_t bitsFiles = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(build)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = entry.path().lexically_relative(build);
    if (relative.extension() == ".hex") ++bitsFiles;
    EXPECT_TRUE(ReadFile(Installed(VX_INSTALL_ADDINSDIR) / relative) == ReadFile(entry.path())) << relative;
  }
  EXPECT_GT(bitsFiles, 0u) << "no generated bits file in " << build;
}

// The man pages carry the sections a reader looks for beside those help2man makes.
TEST_F(InstallTest, ManPagesSayExitStatusEnvironmentAndSeeAlso) {
  if (!VX_HAS_MAN_PAGES) GTEST_SKIP() << "this build makes no man pages";
  for (const char* page : {"vxhost.1.gz", "vxcrc.1.gz"}) {
    SCOPED_TRACE(page);
    const std::string path = Installed(std::string(VX_INSTALL_MANDIR "/man1/") + page).string();
    const CommandRun run = RunWithEmptyEnvironment("gzip -dc " + Quoted(path));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* section : {".SH \"EXIT STATUS\"", ".SH ENVIRONMENT", ".SH \"SEE ALSO\"", ".SH EXAMPLES"})
      EXPECT_NE(run.output.find(section), std::string::npos) << section;
  }
}

TEST_F(InstallTest, InstalledVxhostRunsTheDemoWithAnEmptyEnvironment) {
  const CommandRun run = RunWithEmptyEnvironment(Quoted(Installed(VX_INSTALL_BINDIR "/vxhost").string()) +
                                                 " --time-scale 0 demo");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("demo: every step answered as expected"), std::string::npos) << run.output;
  if (VX_HAS_ADDINS_TREE) {
    // Its simulated install offers the installed FPGA folder to the add-in (shown in the
    // system's form).
    EXPECT_NE(run.output.find(Installed(VX_INSTALL_ADDINSDIR).string() + "/Corvane/V7108/FPGA"),
              std::string::npos)
        << run.output;
  }
}

TEST_F(InstallTest, InstalledVxcrcPassesItsSelfTestWithTheInstalledLibrary) {
  const CommandRun run =
      RunWithEmptyEnvironment(Quoted(Installed(VX_INSTALL_BINDIR "/vxcrc").string()) + " --self-test");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string library = Installed(VX_INSTALL_LIBDIR "/vxProtocols.so").lexically_normal().string();
  EXPECT_NE(run.output.find("all 18 checks passed (" + library + ")"), std::string::npos) << run.output;
}

// The library is installed as the loader finds it in the prefix's library folder; a DESTDIR is
// not such a place, so the program names the folder as its run path.
TEST_F(InstallTest, CProgramBuildsWithPkgConfigAndRunsAgainstTheInstalledLibrary) {
  const fs::path program = tree_.work() / "consumer-c";
  const std::string flags = "$(PKG_CONFIG_PATH=" + Quoted(Installed(VX_INSTALL_PKGCONFIGDIR).string()) + " " +
                            Quoted(VX_PKG_CONFIG) + " --cflags --libs vxprotocols) -Wl,-rpath," +
                            Quoted(Installed(VX_INSTALL_LIBDIR).string());
  const CommandRun build =
      Run(Quoted(VX_C_COMPILER) + " -std=c99 -Wall -Wextra -pedantic -Werror " +
          Quoted(VX_CONSUMER_DIR "/consumer.c") + " -o " + Quoted(program.string()) + " " + flags);
  ASSERT_EQ(build.exitCode, 0) << build.output;
  const CommandRun run = RunWithEmptyEnvironment(Quoted(program.string()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "SerialATACRC32 E2854060\n");
}

TEST_F(InstallTest, CxxProgramBuildsWithFindPackageAndRunsAgainstTheInstalledLibrary) {
  const fs::path build = tree_.work() / "consumer-cxx";
  const CommandRun configure =
      Run(Quoted(VX_CMAKE) + " -S " + Quoted(VX_CONSUMER_DIR) + " -B " + Quoted(build.string()) + " -G " +
          Quoted(VX_GENERATOR) + " -DCMAKE_CXX_COMPILER=" + Quoted(VX_CXX_COMPILER) +
          " -DCMAKE_PREFIX_PATH=" + Quoted(Installed().string()) +
          " -DCMAKE_INSTALL_BINDIR=" VX_INSTALL_BINDIR " -DCMAKE_INSTALL_LIBDIR=" VX_INSTALL_LIBDIR);
  ASSERT_EQ(configure.exitCode, 0) << configure.output;
  const CommandRun compile = Run(Quoted(VX_CMAKE) + " --build " + Quoted(build.string()));
  ASSERT_EQ(compile.exitCode, 0) << compile.output;
  const CommandRun run = RunWithEmptyEnvironment(Quoted((build / "consumer").string()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "PCIExpressLCRC32 2639F4CB\n");
  // Installed next to the library, with the usual run path relative to itself.
  const CommandRun install = Run(Quoted(VX_CMAKE) + " --install " + Quoted(build.string()) + " --prefix " +
                                 Quoted(Installed().string()));
  ASSERT_EQ(install.exitCode, 0) << install.output;
  const CommandRun installed =
      RunWithEmptyEnvironment(Quoted(Installed(VX_INSTALL_BINDIR "/consumer").string()));
  EXPECT_EQ(installed.exitCode, 0) << installed.output;
  EXPECT_EQ(installed.output, "PCIExpressLCRC32 2639F4CB\n");
}

// The decoder author's first line, run from the installed module's folder with no environment:
// the module finds the installed library by itself.
TEST_F(InstallTest, InstalledPythonModuleImportsWithAnEmptyEnvironment) {
  const fs::path folder = Installed(VX_INSTALL_PYTHONDIR);
  const CommandRun run = Run("cd " + Quoted(folder.string()) + " && env -i " + Quoted(VX_PYTHON) + " -c " +
                             Quoted("import importlib.metadata, vxprotocols; "
                                    "print(hex(vxprotocols.PCIExpressLCRC32(bytearray(b'123456789'))), "
                                    "importlib.metadata.version('vxprotocols'), vxprotocols.__file__)"));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.rfind("0x2639f4cb " VX_PROJECT_VERSION " " + folder.string() + "/vxprotocols.", 0), 0u)
      << run.output;
}

// Every export's man page is the library's, by a link.
TEST_F(InstallTest, EveryExportHasItsManPageLink) {
  const fs::path folder = Installed(VX_INSTALL_MANDIR "/man3");
  for (const vx::crc::ExportInfo& info : vx::crc::kExports) {
    const fs::path page = folder / (std::string(info.name) + ".3.gz");
    EXPECT_TRUE(fs::is_symlink(page)) << page;
    EXPECT_EQ(fs::read_symlink(page), "vxProtocols.3.gz") << page;
  }
}

TEST_F(InstallTest, NoInstalledFileHoldsABuildPath) {
  const std::vector<std::string> buildPaths = {VX_SOURCE_DIR, VX_BUILD_DIR};
  size_t files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(tree_.destDir())) {
    if (!entry.is_regular_file() || entry.is_symlink()) continue;
    ++files;
    const std::string bytes = ReadFile(entry.path());
    for (const std::string& path : buildPaths) {
      EXPECT_EQ(bytes.find(path), std::string::npos) << entry.path() << " holds " << path;
    }
  }
  EXPECT_GT(files, 0u) << "nothing installed under " << tree_.destDir();
}

}  // namespace
