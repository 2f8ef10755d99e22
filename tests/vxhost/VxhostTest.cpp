// Runs the built vxhost as a user or a script would and checks what it prints.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class VxhostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vxhost-test-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return dir_ / name;
  }

  // args are passed through the shell: callers quote what needs it.
  RunResult Run(const std::string& args, const std::string& input = "") const {
    const fs::path in = Write("stdin.txt", input);
    const fs::path out = dir_ / "stdout.txt";
    const fs::path err = dir_ / "stderr.txt";
    const std::string command = std::string("'") + VXHOST_PATH + "' " + args + " <'" + in.string() + "' >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    RunResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(out);
    result.err = ReadFile(err);
    return result;
  }

  fs::path dir_;
};

size_t CountLines(const std::string& text) {
  size_t lines = 0;
  for (const char c : text) lines += c == '\n';
  return lines;
}

TEST_F(VxhostTest, DemoFindsProgramsAndRestoresTheProbe) {
  const RunResult r = Run("demo");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const std::string& out = r.out;
  EXPECT_NE(out.find("Query \"GetSerial\" -> 123456"), std::string::npos);
  const size_t before = out.find("<LaneMode Mode='0'/>");
  const size_t after = out.find("<LaneMode Mode='2'/>");
  ASSERT_NE(before, std::string::npos);
  ASSERT_NE(after, std::string::npos);
  EXPECT_LT(before, after);
  EXPECT_NE(out.find("SetPodLabels module W pod 1: \"V7108A/B\" \"Pod 1\""), std::string::npos);
  EXPECT_NE(out.find("<Symbol Name=\"SEND Only\""), std::string::npos);
  EXPECT_NE(out.find("ModuleCommand module W \"SetProbeDelay\""), std::string::npos);
  EXPECT_NE(out.find("trigger word 0x0001"), std::string::npos) << "only recognizer W0 drives Trigger Out";
  EXPECT_NE(out.find("ok: the restored Properties document equals the saved one"), std::string::npos);
  EXPECT_NE(out.find("probe traffic: "), std::string::npos);
  EXPECT_NE(out.find("demo: every step answered as expected"), std::string::npos);
  EXPECT_EQ(out.find("FAILED"), std::string::npos);
  EXPECT_EQ(out.find("CONTRACT VIOLATION"), std::string::npos);
}

TEST_F(VxhostTest, DemoSucceedsOnOtherBenches) {
  for (const char* options : {"--board-rev 0", "--modules 1", "--cable none", "--instrument MSO --json"}) {
    const RunResult r = Run(std::string(options) + " demo");
    EXPECT_EQ(r.exitCode, 0) << options << "\n" << r.out << r.err;
  }
  const RunResult rev0 = Run("--board-rev 0 demo");
  EXPECT_NE(rev0.out.find("<LaneMode Mode='4'/>"), std::string::npos) << "a board revision 0 probe runs 12x";
}

TEST_F(VxhostTest, ScriptDrivesTheAddInAndTheProbe) {
  const fs::path config = dir_ / "host.cfg";
  const fs::path script = Write("session.vx",
                                "# a replayed session\n"
                                "init W\n"
                                "add X\n"
                                "query GetSerial\n"
                                "cmd FindProbe\n"
                                "probe unplug\n"
                                "query ReadLos\n"
                                "probe replug\n"
                                "cmd findprobe\n"
                                "query ReadLos\n"
                                "! query NoSuchQuery\n"
                                "save " +
                                    config.string() +
                                    "\n"
                                    "terminate\n"
                                    "restore\n"
                                    "props get\n"
                                    "terminate\n"
                                    "traffic\n");
  const RunResult r = Run("run '" + script.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Initialize module W -> result 1"), std::string::npos);
  EXPECT_NE(r.out.find("AddConnection module X -> result 1"), std::string::npos);
  EXPECT_NE(r.out.find("Query \"GetSerial\" -> result 1: 123456"), std::string::npos);
  EXPECT_NE(r.out.find("Query \"ReadLos\" -> result 1: 0xffff"), std::string::npos);
  EXPECT_NE(r.out.find("ShowMessage [warning] \"Switching analysis probe to OFFLINE mode"),
            std::string::npos);
  EXPECT_NE(r.out.find("Query \"ReadLos\" -> result 1: 0x0000"), std::string::npos);
  EXPECT_NE(r.out.find("ShowMessage [error] \"Unsupported query: \"NoSuchQuery\"\""), std::string::npos);
  EXPECT_NE(r.out.find("RestoreConfiguration -> result 1"), std::string::npos);
  EXPECT_NE(r.out.find("<Properties>"), std::string::npos);
  EXPECT_NE(r.out.find("probe traffic: "), std::string::npos);
  EXPECT_TRUE(fs::exists(config));
}

TEST_F(VxhostTest, JsonOutputOfQueries) {
  const RunResult r = Run("--json --quiet run -", "init\nquery GetSerial\n");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("{\"call\":\"Query\",\"name\":\"GetSerial\",\"hr\":0,\"result\":1,\"answerSet\":true,"
                       "\"answer\":\"123456\"}"),
            std::string::npos)
      << r.out;
  for (size_t start = 0; start < r.out.size();) {
    const size_t end = r.out.find('\n', start);
    const std::string line = r.out.substr(start, end - start);
    EXPECT_TRUE(line.front() == '{' && line.back() == '}') << line;
    start = end + 1;
  }
}

TEST_F(VxhostTest, FailedCallsGiveExitCodeOne) {
  const RunResult r = Run("run -", "init\nquery NoSuchQuery\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("stdin:2: the call failed"), std::string::npos) << r.err;
}

TEST_F(VxhostTest, BadInputGivesOneLineAndExitCodeTwo) {
  const fs::path script = Write("bad.vx", "init\nfrobnicate now\nquery GetSerial\n");
  struct Case {
    std::string args;
    std::string input;
    std::string error;
  };
  const Case cases[] = {
      {"--modules 5 demo", "", "--modules needs a number from 1 to 4, not '5'"},
      {"--no-such-option demo", "", "unknown option '--no-such-option'"},
      {"dance", "", "unknown command 'dance'"},
      {"run", "", "run needs a script file"},
      {"run /nonexistent/script.vx", "", "cannot read script '/nonexistent/script.vx'"},
      {"--library /nonexistent/addin.so demo", "", "/nonexistent/addin.so"},
      {"run '" + script.string() + "'", "", "unknown command 'frobnicate'"},
      {"run -", "props set /nonexistent/props.xml\n", "cannot read '/nonexistent/props.xml'"},
      {"run -", "add Q\n", "not a module: 'Q'"},
      {"run -", "query GetSerial\n", "no add-in instance"},
      {"run -", "cmd \"unterminated\n", "unterminated quote"},
      {"run -", "probe fault sideways\n", "usage: probe"},
      {"gui", "", "no display for the settings window"},
      {"run -", "init\nshow\n", "no display for the settings window"},
      {"run -", "init\nshow sideways\n", "usage: show"},
      {"run -", "show\n", "no add-in instance"},
  };
  for (const Case& c : cases) {
    const RunResult r = Run(c.args, c.input);
    EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.out << r.err;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << c.args << ": " << r.err;
    EXPECT_EQ(r.err.rfind("vxhost: ", 0), 0u) << r.err;
    EXPECT_LE(CountLines(r.err), 2u) << r.err;  // the error, and for scripts the line it stopped at
    EXPECT_EQ(r.out.find("GetSerial\" -> result 1"), std::string::npos)
        << "a script stops at its first error";
  }
}

TEST_F(VxhostTest, ProbeRegsListsWhatTheAddInProgrammed) {
  const RunResult r = Run("--quiet run -", "init\nprobe regs\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("registers written"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n  34: 00\n"), std::string::npos) << r.out;  // the acquisition mode
  EXPECT_NE(r.out.find(" ... ("), std::string::npos) << "long blocks are cut short";
}

TEST_F(VxhostTest, HelpExplainsEveryCommandWithAnExample) {
  const RunResult r = Run("--help");
  ASSERT_EQ(r.exitCode, 0);
  for (const char* command :
       {"init", "restore", "add MODULE", "remove MODULE", "props get", "cmd NAME", "query NAME", "save",
        "terminate", "probe unplug", "show [setup", "gui", "help", "--json", "--time-scale"}) {
    EXPECT_NE(r.out.find(command), std::string::npos) << command;
  }
  const RunResult shellHelp = Run("run -", "help probe\n");
  EXPECT_EQ(shellHelp.exitCode, 0);
  EXPECT_NE(shellHelp.out.find("e.g. probe fault from 1"), std::string::npos);
}

}  // namespace
