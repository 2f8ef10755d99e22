// Runs the built vxhost as a user or a script would and checks what it prints.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
  // environment: assignments put before the command ("NAME='value'").
  RunResult Run(const std::string& args, const std::string& input = "",
                const std::string& environment = "") const {
    const fs::path in = Write("stdin.txt", input);
    const fs::path out = dir_ / "stdout.txt";
    const fs::path err = dir_ / "stderr.txt";
    const std::string command = environment + " '" + VXHOST_PATH + "' " + args + " <'" + in.string() +
                                "' >'" + out.string() + "' 2>'" + err.string() + "'";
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
  EXPECT_NE(out.find("probe I2C traffic: "), std::string::npos);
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
                                "#note: a word that starts with # is a comment too\n"
                                "init W\n"
                                "  #indented\n"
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
  EXPECT_NE(r.out.find("probe I2C traffic: "), std::string::npos);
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
  const fs::path bad = Write("bad.cfg", "not a host configuration\n");
  struct Case {
    std::string args;
    std::string input;
    std::string error;
  };
  const Case cases[] = {
      {"--modules 5 demo", "", "--modules needs a number from 1 to 4, not '5'"},
      {"--modules 0 demo", "", "--modules needs a number from 1 to 4, not '0'"},
      {"demo --modules", "", "--modules needs a number from 1 to 4"},
      {"--cable 9 demo", "", "--cable needs a cable code from 0 to 7, or none, not '9'"},
      {"--answer maybe demo", "", "--answer needs yes or no, not 'maybe'"},
      {"--time-scale -1 demo", "", "--time-scale needs a number from 0 to 1000, not '-1'"},
      {"demo extra", "", "unexpected argument 'extra'"},
      {"--no-such-option demo", "", "unknown option '--no-such-option'"},
      {"dance", "", "unknown command 'dance'"},
      {"run", "", "run needs a script file"},
      {"run /nonexistent/script.vx", "", "cannot read '/nonexistent/script.vx': No such file or directory"},
      {"run '" + dir_.string() + "'", "", "cannot read '" + dir_.string() + "': Is a directory"},
      {"run /dev/zero", "", "cannot read '/dev/zero': not a regular file"},
      {"--config /dev/zero demo", "", "cannot read '/dev/zero': not a regular file"},
      {"--config '" + dir_.string() + "' demo", "", "cannot read '" + dir_.string() + "': Is a directory"},
      {"--config '" + bad.string() + "' demo", "", "bad.cfg: line 1"},
      {"run -", std::string(70000, 'x') + "\n", "stdin:1: the line is longer than 65536 bytes"},
      {"run -", "init\nprops set \"" + dir_.string() + "\"\n",
       "cannot read '" + dir_.string() + "': Is a directory"},
      {"run -", "init\nprops set /dev/zero\n", "cannot read '/dev/zero': not a regular file"},
      {"run -", "init\nprops get \"" + dir_.string() + "\"\n", "cannot write '" + dir_.string() + "'"},
      {"run -", "load /dev/zero\n", "cannot read '/dev/zero': not a regular file"},
      {"run -", "init\nsave \"" + dir_.string() + "\"\n",
       "cannot write '" + dir_.string() + "': Is a directory"},
      {"run -", "init\nsave /nonexistent/host.cfg\n",
       "cannot write '/nonexistent/host.cfg': No such file or directory"},
      {"--library /nonexistent/addin.so demo", "", "/nonexistent/addin.so"},
      {"run '" + script.string() + "'", "", "unknown command 'frobnicate'"},
      {"run -", "props set /nonexistent/props.xml\n",
       "cannot read '/nonexistent/props.xml': No such file or directory"},
      {"run -", "add Q\n", "not a module: 'Q'"},
      {"run -", "query GetSerial\n", "no add-in instance"},
      {"run -", "cmd \"unterminated\n", "unterminated quote"},
      {"run -", "probe fault sideways\n", "usage: probe"},
      {"gui", "",
       VX_HAS_HOST_WINDOW ? "no display for the host window" : "this build of vxhost has no windows"},
      {"run -", "init\nshow\n", "no display for the add-in's windows"},
      {"run -", "init\nshow bist\n", "no display for the add-in's windows"},
      {"--addins /nonexistent demo", "", "the add-ins folder '/nonexistent' does not exist"},
      {"run -", "init\nshow sideways\n", "usage: show"},
      {"run -", "init\nshow debug\n", "no display for the add-in's windows"},
      {"run -", "init\nshow stimulus\n", "no display for the add-in's windows"},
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

// vxhost shell on a terminal: what it prints is read until an expected text shows, so
// nothing depends on timing (the poll limit only guards against a hang).
class Terminal {
 public:
  // quiet: only results, messages and errors (no host calls, no progress bar).
  explicit Terminal(const fs::path& stateHome, bool quiet = true) {
    pid_ = ::forkpty(&fd_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      ::setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
      ::setenv("TERM", "dumb", 1);
      ::setenv("INPUTRC", "/dev/null", 1);
      ::execl(VXHOST_PATH, VXHOST_PATH, quiet ? "--quiet" : "--time-scale", quiet ? "shell" : "0",
              quiet ? static_cast<char*>(nullptr) : "shell", static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~Terminal() {
    if (fd_ >= 0) ::close(fd_);
  }

  bool WaitFor(const std::string& text) {
    while (seen_.find(text, consumed_) == std::string::npos) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20000) <= 0) return false;
      char buffer[4096];
      const ssize_t got = ::read(fd_, buffer, sizeof buffer);
      if (got <= 0) return false;
      seen_.append(buffer, static_cast<size_t>(got));
    }
    consumed_ = seen_.find(text, consumed_) + text.size();
    return true;
  }
  void Type(const std::string& keys) {
    ASSERT_EQ(::write(fd_, keys.data(), keys.size()), ssize_t(keys.size()));
  }
  int ExitCode() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& Seen() const { return seen_; }

 private:
  int fd_ = -1;
  pid_t pid_ = -1;
  std::string seen_;
  size_t consumed_ = 0;
};

// Each pass's last update is a step short of its range; the finished bar shows all of it (the
// terminal turns each line feed into CR LF).
TEST_F(VxhostTest, TheProgressBarEndsAtTheWholeRange) {
  Terminal terminal(dir_, false);
  ASSERT_TRUE(terminal.WaitFor("vxhost> ")) << terminal.Seen();
  terminal.Type("init\n");
  ASSERT_TRUE(terminal.WaitFor("vxhost> ")) << terminal.Seen();
  terminal.Type("fpga update 1.07\n");
  for (const char* pass : {"Erasing FPGA bits ...", "Downloading and writing FPGA bits ...",
                           "Downloading and verifying FPGA bits ..."})
    EXPECT_TRUE(terminal.WaitFor(std::string("[") + std::string(30, '#') + "] 100% " + pass + "\x1b[K\r\n"))
        << pass << "\n"
        << terminal.Seen();
  terminal.Type("quit\n");
  EXPECT_EQ(terminal.ExitCode(), 0) << terminal.Seen();
}

TEST_F(VxhostTest, ShowSertSaysWhyThereIsNothingToOpen) {
  const RunResult r = Run("run -", "init\nshow sert\n");
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(
      r.out.find("show sert: nothing to open: this probe registers no window \"Symbol Error Rate Test\""),
      std::string::npos)
      << r.out;
}

TEST_F(VxhostTest, ADemoWithoutItsAddInsFolderSaysSoOnceAndDoesNotStart) {
  const RunResult r = Run("--addins /nonexistent/addins demo");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "vxhost: the add-ins folder '/nonexistent/addins' does not exist\n");
  EXPECT_EQ(r.out.find("FAILED"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("== 1."), std::string::npos) << r.out;
}

TEST_F(VxhostTest, TheShellCompletesCancelsWithCtrlCAndRemembersBetweenRuns) {
  {
    Terminal terminal(dir_);
    ASSERT_TRUE(terminal.WaitFor("vxhost> ")) << terminal.Seen();
    terminal.Type("in\t\n");  // Tab completes the command
    ASSERT_TRUE(terminal.WaitFor("Initialize module W -> result 1")) << terminal.Seen();
    ASSERT_TRUE(terminal.WaitFor("vxhost> ")) << terminal.Seen();
    terminal.Type("query GetSe\t");  // and the add-in's query name
    ASSERT_TRUE(terminal.WaitFor("GetSerial")) << terminal.Seen();
    terminal.Type("\n");
    ASSERT_TRUE(terminal.WaitFor("-> result 1: 123456")) << terminal.Seen();
    ASSERT_TRUE(terminal.WaitFor("vxhost> ")) << terminal.Seen();
    terminal.Type("props set \"" + dir_.string() + "\"\n");  // a bad file ends the command, not the shell
    ASSERT_TRUE(terminal.WaitFor("cannot read '" + dir_.string() + "': Is a directory")) << terminal.Seen();
    ASSERT_TRUE(terminal.WaitFor("vxhost> ")) << terminal.Seen();
    terminal.Type("frobnicate half typed");
    ASSERT_TRUE(terminal.WaitFor("half typed")) << terminal.Seen();  // read, so Ctrl-C cannot overtake it
    terminal.Type("\x03");                                           // Ctrl-C drops the line, not the program
    ASSERT_TRUE(terminal.WaitFor("vxhost> ")) << terminal.Seen();
    terminal.Type("query ReadLos\n");
    ASSERT_TRUE(terminal.WaitFor("Query \"ReadLos\" -> result 1")) << terminal.Seen();
    terminal.Type("quit\n");
    EXPECT_EQ(terminal.ExitCode(), 0) << terminal.Seen();
    EXPECT_EQ(terminal.Seen().find("unknown command 'frobnicate'"), std::string::npos) << terminal.Seen();
  }
  const RunResult r = Run("run -", "history\n", "XDG_STATE_HOME='" + dir_.string() + "'");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("    1  init\n    2  query GetSerial\n    3  props set \"" + dir_.string() +
                       "\"\n    4  query ReadLos\n    5  quit\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("frobnicate"), std::string::npos) << r.out;
}

TEST_F(VxhostTest, DemoHeaderNamesOnlyTheCabledGroupsAndTheCable) {
  struct Case {
    const char* options;
    const char* header;
  };
  const Case cases[] = {
      {"",
       "(id 123456, board revision 1, cable 6) with 4 analyzer modules cabled to its groups W, X, Y, Z\n"},
      {"--modules 2", "with 2 analyzer modules cabled to its groups W, X\n"},
      {"--modules 1", "with 1 analyzer module cabled to its group W\n"},
      {"--cable none", "(id 123456, board revision 1, no cable) with"},
  };
  for (const Case& c : cases) {
    const RunResult r = Run(std::string(c.options) + " --quiet demo");
    EXPECT_EQ(r.exitCode, 0) << c.options << r.err;
    EXPECT_NE(r.out.find(c.header), std::string::npos) << c.options << ": " << r.out.substr(0, 200);
    EXPECT_NE(r.out.find("probe I2C traffic: "), std::string::npos);
  }
}

TEST_F(VxhostTest, QuietLeavesOutTheXmlDocumentsUnlessShowXml) {
  struct Case {
    const char* options;
    bool documents;
  };
  for (const Case& c : {Case{"", true}, Case{"--quiet", false}, Case{"--quiet --show-xml", true}}) {
    const RunResult r = Run(std::string(c.options) + " demo");
    EXPECT_EQ(r.exitCode, 0) << c.options;
    EXPECT_EQ(r.out.find("<Properties>") != std::string::npos, c.documents) << c.options;
    EXPECT_EQ(r.out.find("ApplyModuleSetup") != std::string::npos, c.documents) << c.options;
    EXPECT_NE(r.out.find("demo: every step answered as expected"), std::string::npos) << c.options;
  }
}

TEST_F(VxhostTest, JsonNumbersTheStepsAsTheTextDoesAndWritesErrorsAsJson) {
  const RunResult text = Run("--quiet demo");
  const RunResult json = Run("--json demo");
  ASSERT_EQ(json.exitCode, 0) << json.err;
  for (int step = 1; step <= 11; ++step) {
    EXPECT_NE(text.out.find("== " + std::to_string(step) + ". "), std::string::npos) << step;
    EXPECT_NE(json.out.find("{\"step\":" + std::to_string(step) + ",\"title\":"), std::string::npos) << step;
  }
  EXPECT_EQ(json.out.find("{\"step\":12,"), std::string::npos);
  const RunResult error = Run("--json run -", "frobnicate\n");
  EXPECT_EQ(error.exitCode, 2);
  EXPECT_NE(error.err.find("{\"error\":\"unknown command 'frobnicate' (type help)\"}\n"), std::string::npos)
      << error.err;
  const RunResult badLine = Run("--json --modules 9 demo");
  EXPECT_EQ(badLine.exitCode, 2);
  EXPECT_EQ(
      badLine.err,
      "{\"error\":\"--modules needs a number from 1 to 4, not '9' (vxhost --help shows the usage)\"}\n");
  for (const std::string& stream : {json.out, error.err}) {
    for (size_t start = 0; start < stream.size();) {
      const size_t end = stream.find('\n', start);
      const std::string line = stream.substr(start, end - start);
      EXPECT_TRUE(line.front() == '{' && line.back() == '}') << line;
      start = end + 1;
    }
  }
}

TEST_F(VxhostTest, AnswerYesAnswersTheQuestionOfAPageOpenedDuringALinkTest) {
  const fs::path sert =
      Write("sert.xml", "<Properties><PciExpressSetup><AcqMode Mode='3'/></PciExpressSetup></Properties>");
  struct Case {
    const char* options;
    const char* firstLine;  // of the script
    const char* answer;
    const char* acqMode;
  };
  const Case cases[] = {
      {"--answer yes", "", "-> yes", "<AcqMode Mode='0'/>"},
      {"", "", "-> no", "<AcqMode Mode='3'/>"},
      {"", "answer yes\n", "-> yes", "<AcqMode Mode='0'/>"},
  };
  for (const Case& c : cases) {
    const RunResult r =
        Run(std::string(c.options) + " --quiet run -",
            std::string(c.firstLine) + "init\nprops set \"" + sert.string() + "\"\nopen 1001\nprops get\n");
    EXPECT_EQ(r.exitCode, 0) << c.options << r.err;
    EXPECT_NE(
        r.out.find("AskQuestion \"This probe is in SERT mode. | Do you want to return to Analysis Mode?\" " +
                   std::string(c.answer)),
        std::string::npos)
        << c.options << r.out;
    EXPECT_NE(r.out.find(c.acqMode), std::string::npos) << c.options << r.out;
    EXPECT_NE(r.out.find("OpenWindow handle 1001 -> HRESULT 0x00000000\n"), std::string::npos) << "in hex";
  }
}

TEST_F(VxhostTest, ACommandsRestArgumentLosesItsTrailingBlanks) {
  const RunResult r = Run("--quiet run -", "init\ncmd SetDac   3 128 \t \ncmd SetDac \"3 128\"\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(
      r.out.find(
          "ExecuteCommand \"SetDac\" \"3 128\" -> result 1\nExecuteCommand \"SetDac\" \"3 128\" -> result 1"),
      std::string::npos)
      << r.out;
}

TEST_F(VxhostTest, AnUnknownCmdSaysSoAndHelpListsTheAddInsNames) {
  const RunResult r = Run("--quiet run -", "init\n! cmd FrobProbe\ncmd findprobe\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\"FrobProbe\" is not a command of the add-in (help cmd lists them)"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("\"findprobe\" is not"), std::string::npos) << r.out;
  const RunResult help = Run("run -", "help\n");
  for (const char* name : {"FindProbe", "ResendSetup", "UseChip NUMBER", "SetSerial NUMBER",
                           "SetDac INDEX VALUE", "GetAllSetup", "GetProperties", "GetSerial", "ReadLos",
                           "ReadRefClkLos", "UpdateFpga VERSION-FILE", "ReadBistCounters"})
    EXPECT_NE(help.out.find("    " + std::string(name) + "\n"), std::string::npos) << name;
}

TEST_F(VxhostTest, TheExamplesRunAsShipped) {
  const std::string inSource = std::string("cd '") + VX_SOURCE_DIR + "' &&";
  const RunResult session = Run("--quiet run examples/session.vx", "", inSource);
  EXPECT_EQ(session.exitCode, 0) << session.out << session.err;
  EXPECT_NE(session.out.find("SetProperties from examples/4x-setup.xml -> result 1"), std::string::npos);
  EXPECT_NE(session.out.find("<Recognizer Group='0' Index='0' Event='1' Trigger='1'/>"), std::string::npos);
  const RunResult rev0 =
      Run("--board-rev 0 --quiet run -", "init\nprops set examples/12x-setup.xml\nprops get\n", inSource);
  EXPECT_EQ(rev0.exitCode, 0) << rev0.out << rev0.err;
  EXPECT_NE(rev0.out.find("<LaneMode Mode='4'/>"), std::string::npos) << rev0.out;
}

TEST_F(VxhostTest, HelpOnAnUnknownCommandSaysSoInOneLine) {
  const RunResult r = Run("help frobnicate");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err,
            "vxhost: no such subcommand or shell command: 'frobnicate' (vxhost --help shows the usage)\n");
}

// A script reads and writes the files it names beside itself, wherever it is started from; the
// prompt and standard input keep the working folder.
TEST_F(VxhostTest, AScriptsFilePathsAreRelativeToItsOwnFolder) {
  const fs::path scripts = dir_ / "scripts";
  fs::create_directories(scripts);
  fs::copy_file(fs::path(VX_SOURCE_DIR) / "examples" / "4x-setup.xml", scripts / "4x-setup.xml");
  fs::copy_file(fs::path(VX_SOURCE_DIR) / "examples" / "session.vx", scripts / "session.vx");
  fs::copy_file(fs::path(VX_SOURCE_DIR) / "examples" / "sert-mode.xml", scripts / "sert-mode.xml");
  std::ofstream(scripts / "copy.vx") << "init\nprops set 4x-setup.xml\nprops get out.xml\nsave host.cfg\n";
  const std::string elsewhere = "cd / &&";
  const RunResult shipped = Run("--quiet run '" + (scripts / "session.vx").string() + "'", "", elsewhere);
  EXPECT_EQ(shipped.exitCode, 0) << shipped.out << shipped.err;
  const RunResult copy = Run("--quiet run '" + (scripts / "copy.vx").string() + "'", "", elsewhere);
  EXPECT_EQ(copy.exitCode, 0) << copy.out << copy.err;
  EXPECT_NE(ReadFile(scripts / "out.xml").find("<LaneMode Mode='2'/>"), std::string::npos);
  EXPECT_TRUE(fs::exists(scripts / "host.cfg"));
  const RunResult stdinScript =
      Run("--quiet run -", "init\nprops set 4x-setup.xml\n", "cd '" + scripts.string() + "' &&");
  EXPECT_EQ(stdinScript.exitCode, 0) << stdinScript.err;
  const RunResult notHere = Run("--quiet run -", "init\nprops set 4x-setup.xml\n", elsewhere);
  EXPECT_EQ(notHere.exitCode, 2);
  EXPECT_NE(notHere.err.find("cannot read '4x-setup.xml'"), std::string::npos) << notHere.err;
}

// A script line may hold the shell's bound of 65536 bytes, however it ends; one more byte
// stops the script.
TEST_F(VxhostTest, AScriptLineAtTheShellsBoundIsRead) {
  const std::string atBound = "#" + std::string(65535, 'x');
  const struct {
    const char* text;
    std::string input;
    int exitCode;
  } rows[] = {
      {"LF", atBound + "\ntraffic\n", 0},
      {"CR LF", atBound + "\r\ntraffic\n", 0},
      {"the end of the input", "traffic\n" + atBound, 0},
      {"CR at the end of the input", "traffic\n" + atBound + "\r", 0},
      {"one byte more", atBound + "x\ntraffic\n", 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const RunResult r = Run("--quiet run -", row.input);
    EXPECT_EQ(r.exitCode, row.exitCode) << r.err;
    if (row.exitCode == 0) {
      EXPECT_EQ(r.err, "");
      EXPECT_NE(r.out.find("probe I2C traffic: "), std::string::npos) << r.out;
    } else {
      EXPECT_NE(r.err.find("stdin:1: the line is longer than 65536 bytes; script stopped"), std::string::npos)
          << r.err;
      EXPECT_EQ(r.out.find("probe I2C traffic: "), std::string::npos) << r.out;
    }
  }
}

TEST_F(VxhostTest, PropsGetWritesTheDocumentToAFile) {
  const fs::path file = dir_ / "props.xml";
  const RunResult r = Run("--quiet run -", "init\nprops get \"" + file.string() + "\"\nprops get\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string written = ReadFile(file);
  ASSERT_EQ(written.rfind("<Properties>", 0), 0u) << written;
  EXPECT_NE(r.out.find(":\n" + written), std::string::npos) << "the file holds the document props get shows";
}

TEST_F(VxhostTest, AnUnreadableRegistryIsEmptyAndTheBenchSaysWhy) {
  const fs::path huge = Write("huge.reg", "Windows Registry Editor Version 5.00\r\n");
  fs::resize_file(huge, (uint64_t{64} << 20) + 1);  // sparse: no disk
  const std::pair<fs::path, std::string> cases[] = {{dir_, "Is a directory"},
                                                    {huge, "File too large (the limit is 64 MiB)"}};
  for (const auto& [registry, reason] : cases) {
    const RunResult r =
        Run("--quiet --registry '" + registry.string() + "' run -", "init\nquery GetSerial\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "vxhost: warning: cannot read the registry file '" + registry.string() + "': " + reason +
                         "; the registry is empty\n");
    EXPECT_NE(r.out.find("Initialize module W -> result 1"), std::string::npos) << r.out;
  }
}

TEST_F(VxhostTest, EverySubcommandHasItsHelpAndTheProgramItsVersion) {
  struct Case {
    const char* args;
    const char* first;  // how the text starts or what it holds
  };
  const Case cases[] = {
      {"--help", "Usage: vxhost [OPTIONS] [SUBCOMMAND]"},
      {"help", "Usage: vxhost [OPTIONS] [SUBCOMMAND]"},
      {"demo --help", "Usage: vxhost demo"},
      {"shell --help", "Usage: vxhost shell"},
      {"run --help", "Usage: vxhost run [OPTIONS] [SCRIPT]"},
      {"help --help", "Usage: vxhost help"},
      {"gui --help", "Usage: vxhost gui"},
      {"help run", "Usage: vxhost run [OPTIONS] [SCRIPT]"},
      {"help run", "relative to the script's own folder"},
      {"help props", "props get [FILE] | props set FILE\n"},
      {"help cmd", "The add-in's commands"},
      {"--version", "vxhost 1."},
  };
  for (const Case& c : cases) {
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, 0) << c.args << r.err;
    EXPECT_NE(r.out.find(c.first), std::string::npos) << c.args << ": " << r.out;
    EXPECT_EQ(r.err, "") << c.args;
  }
}

TEST_F(VxhostTest, OptionsGoBeforeOrAfterTheSubcommandAndTheLastValueCounts) {
  const RunResult r = Run("--board-rev 7 run - --quiet --board-rev 9", "probe status\n");
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("board revision 9,"), std::string::npos) << r.out;
}

TEST_F(VxhostTest, ShowWithASuppressingFlagCallsShowDialogWithoutADisplay) {
  const RunResult r = Run("--quiet run -", "init\nshow 1\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("ShowDialog flag 1 -> HRESULT 0x00000000\n"), std::string::npos) << r.out;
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

namespace {

TEST_F(VxhostTest, DemoUpdatesTheFpgaBitsAndLoadsStimulusData) {
  const RunResult r = Run("demo");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("ExecuteCommand \"UpdateFpga\" \"V7108_R1_0107.ver\" answered result 1"),
            std::string::npos);
  EXPECT_NE(r.out.find("New FPGA configuration bits |   successfully downloaded."), std::string::npos);
  EXPECT_NE(r.out.find("ok: the probe's FPGA bits version word is 0x0107"), std::string::npos);
  EXPECT_NE(r.out.find("ok: each lane of the groups in use holds its stimulus"), std::string::npos);
}

// The shipped install: two versions for board revision 1 (newest first, with their release
// texts), one for board revision 0 that this probe does not see.
TEST_F(VxhostTest, FpgaListAndUpdateUseTheShippedInstall) {
  const fs::path script = Write("fpga.vx", "init W\nfpga list\nfpga update 1.06\nquery GetSerial\n");
  const RunResult r = Run("run '" + script.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const size_t newest = r.out.find("1.07  V7108 1.07  (V7108_R1_0107.ver, bits V7108_R1_0107.hex)");
  const size_t older = r.out.find("1.06  V7108 1.06  (V7108_R1_0106.ver, bits V7108_R1_0106.hex)");
  ASSERT_NE(newest, std::string::npos) << r.out;
  ASSERT_NE(older, std::string::npos);
  EXPECT_LT(newest, older);
  EXPECT_NE(r.out.find("    V7108 FPGA bits 1.07 for board revision 1"), std::string::npos);
  EXPECT_EQ(r.out.find("V7108_R0_0105"), std::string::npos);
  // Not on a terminal: the progress comes as plain lines.
  EXPECT_NE(r.out.find("  BeginProgress \"Erasing FPGA bits ...\" 0..240"), std::string::npos);
  EXPECT_NE(r.out.find("  UpdateProgress \"Downloading and writing FPGA bits ...\""), std::string::npos);
  EXPECT_NE(r.out.find("ExecuteCommand \"UpdateFpga\" \"V7108_R1_0106.ver\" -> result 1; probe FPGA bits "
                       "version word 0x0106"),
            std::string::npos);
  EXPECT_NE(r.out.find("Query \"GetSerial\" -> result 1: 123456"), std::string::npos);

  const RunResult rev0 = Run("--board-rev 0 run '" + script.string() + "'");
  EXPECT_EQ(rev0.exitCode, 2) << "1.06 is not offered to a board revision 0 probe";
  EXPECT_NE(rev0.out.find("1.05  V7108 1.05"), std::string::npos);
  EXPECT_NE(rev0.err.find("no FPGA version '1.06' for this probe"), std::string::npos);
}

TEST_F(VxhostTest, FpgaUpdateProgressInJson) {
  const RunResult r = Run("--json run -", "init W\nfpga update 1.07\n");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("\"call\":\"BeginProgress\",\"text\":\"Erasing FPGA bits ...\""), std::string::npos)
      << r.out.substr(0, 2000);
  EXPECT_NE(r.out.find("\"call\":\"UpdateProgress\""), std::string::npos);
  EXPECT_NE(r.out.find("\"versionWord\":263"), std::string::npos);
}

TEST_F(VxhostTest, AnInstallWithoutFpgaFilesOffersNothing) {
  fs::create_directories(dir_ / "empty" / "Corvane" / "V7108" / "FPGA");
  const RunResult r = Run("--addins '" + (dir_ / "empty").string() + "' run -", "init W\nfpga list\n");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("No FPGA update files found for this probe"), std::string::npos);
  const std::string folder = (dir_ / "empty" / "Corvane" / "V7108" / "FPGA").string();
  EXPECT_NE(r.out.find(") in " + folder + "\n"), std::string::npos) << "in the system's form: " << r.out;
  const RunResult demo = Run("--addins '" + (dir_ / "empty").string() + "' demo");
  EXPECT_NE(demo.out.find("for this probe: " + folder + "\n"), std::string::npos) << demo.out;
  const RunResult update =
      Run("--addins '" + (dir_ / "empty").string() + "' run -", "init W\nfpga update 1.07\n");
  EXPECT_EQ(update.exitCode, 2);
}

// A registry of the user's replaces the simulated install's; its add-ins folder is the one
// the versions are looked for in.
TEST_F(VxhostTest, AGivenRegistryNamesTheAddInsFolder) {
  const fs::path addIns = dir_ / "own";
  fs::create_directories(addIns / "Corvane" / "V7108" / "FPGA");
  const fs::path registry =
      Write("own.reg",
            "Windows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane Technologies\\Logic Analyzer\\1.0\\Locations]\r\n"
            "\"AddIns\"=\"" +
                addIns.string() + "\"\r\n");
  const RunResult r = Run("--registry '" + registry.string() + "' run -", "init W\nfpga list\n");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("No FPGA update files found for this probe (board revision 1) in " + addIns.string()),
            std::string::npos)
      << r.out;
}

TEST_F(VxhostTest, StimulusAndSelfTestCommands) {
  const RunResult r = Run("run -", "init W\nstimulus load\nbist start\nbist read\nbist stop\nprops get\n");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("SetProperties with StimOutMode 1 -> result 1"), std::string::npos);
  EXPECT_NE(r.out.find("BeginProgress \"Loading Stimulus Data ...\""), std::string::npos);
  EXPECT_NE(r.out.find("SetProperties with AcqMode 4 -> result 1"), std::string::npos);
  EXPECT_NE(
      r.out.find("lane  BIST Cycle  BIST Error  8B/10B Error  Disparity Error  Rx FIFO Error  error rate"),
      std::string::npos);
  EXPECT_NE(r.out.find("\nQ     "), std::string::npos) << "a row for every physical lane, A to Q";
  EXPECT_NE(r.out.find("SetProperties with AcqMode 0 -> result 1"), std::string::npos);
  EXPECT_NE(r.out.find("<AcqMode Mode='0'/>"), std::string::npos);
  const RunResult bad = Run("run -", "init W\nbist go\n");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("usage: bist start|read|stop"), std::string::npos);
}

// Transfers the host carried to the probe, counted from the I2C trace of a session: one
// "I2cWrite" or "I2cRead" line each.
size_t TracedTransfers(const std::string& out) {
  size_t count = 0;
  for (size_t at = 0; (at = out.find("\n  I2c", at)) != std::string::npos; ++at) {
    if (out.compare(at + 6, 6, "Write ") == 0 || out.compare(at + 6, 5, "Read ") == 0) ++count;
  }
  return count;
}

// The starts sigrok-cli's I2C decoder finds in a capture; the set-up installs sigrok-cli, so
// a machine without it fails here instead of skipping the check.
size_t DecodedStarts(const fs::path& capture, const fs::path& folder) {
  EXPECT_EQ(std::system("sigrok-cli --version >/dev/null 2>&1"), 0)
      << "sigrok-cli is missing (scripts/setup.sh installs it)";
  const fs::path count = folder / "starts.txt";
  const std::string command = "sigrok-cli -i '" + capture.string() +
                              "' -P i2c:scl=SCL:sda=SDA -A i2c=addr-data 2>&1 | grep -c '^i2c-1: Start$' >'" +
                              count.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  const std::string text = ReadFile(count);
  return text.empty() ? 0 : std::stoul(text);
}

// A session's traffic as a capture: sigrok-cli finds in it as many transfers as the host's
// trace shows (tests/capture compares them one by one).
TEST_F(VxhostTest, ACaptureHoldsEveryTransferOfTheTrace) {
  for (const char* name : {"session.vcd", "session.sr"}) {
    SCOPED_TRACE(name);
    const fs::path file = dir_ / name;
    const std::string setup = (fs::path(VX_SOURCE_DIR) / "examples" / "4x-setup.xml").string();
    const RunResult r = Run("run -", "probe trace on\ninit W\nprops set \"" + setup +
                                         "\"\nprobe capture save \"" + file.string() + "\"\n");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const size_t traced = TracedTransfers(r.out);
    EXPECT_GT(traced, 20u) << r.out;
    EXPECT_EQ(DecodedStarts(file, dir_), traced);
  }
}

TEST_F(VxhostTest, DemoSavesItsTrafficAsACapture) {
  for (const char* name : {"demo.vcd", "demo.sr"}) {
    SCOPED_TRACE(name);
    const fs::path file = dir_ / name;
    const RunResult r = Run("--quiet --capture '" + file.string() + "' demo");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("probe I2C traffic saved as a capture: " + file.string()), std::string::npos)
        << r.out;
    // The demo's own count of the probe's log agrees with the decoder too (the trace test above
    // counts apart from vxhost's counting).
    const size_t at = r.out.find("probe I2C traffic: ");
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(DecodedStarts(file, dir_), std::stoul(r.out.substr(at + 19)));
  }
}

TEST_F(VxhostTest, CaptureSaveInAScript) {
  const fs::path file = dir_ / "bring-up.sr";
  const RunResult r = Run("run -", "init W\nprobe capture save \"" + file.string() + "\"\n");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("probe: capture of "), std::string::npos) << r.out;
  EXPECT_TRUE(fs::is_regular_file(file));
}

TEST_F(VxhostTest, CaptureToABadFileIsOneLineAndLeavesNothing) {
  fs::create_directories(dir_ / "folder");
  const struct {
    std::string file;
    const char* reason;
  } rows[] = {
      {(dir_ / "folder").string(), "it is a folder"},
      {(dir_ / "missing" / "x.vcd").string(), "No such file or directory"},
      {(dir_ / "capture.txt").string(), "unknown extension '.txt'"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    const RunResult r = Run("run -", "init W\nprobe capture save \"" + row.file + "\"\ntraffic\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("cannot save the capture to '" + row.file + "': " + row.reason), std::string::npos)
        << r.err;
    EXPECT_LE(CountLines(r.err), 2u) << r.err;  // the error and the line the script stopped at
    EXPECT_EQ(r.out.find("probe I2C traffic:"), std::string::npos) << "the script stopped";
  }
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir_)) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"folder", "stderr.txt", "stdin.txt", "stdout.txt"}));
  const RunResult option = Run("--capture demo.txt demo");
  EXPECT_EQ(option.exitCode, 2);
  EXPECT_NE(option.err.find("--capture needs a file name ending in .vcd or .sr, not 'demo.txt'"),
            std::string::npos)
      << option.err;
}

// The demo saves and restores through a file of its own: a configuration file named with
// --config is the shell's, and stays as it was.
TEST_F(VxhostTest, TheDemoLeavesANamedConfigurationFileAlone) {
  const fs::path kept = dir_ / "keep.cfg";
  const RunResult save = Run("--config '" + kept.string() + "' --quiet run -", "init\nsave\n");
  ASSERT_EQ(save.exitCode, 0) << save.err;
  const std::string saved = ReadFile(kept);
  ASSERT_FALSE(saved.empty());
  const RunResult demo = Run("--config '" + kept.string() + "' --quiet demo");
  EXPECT_EQ(demo.exitCode, 0) << demo.out << demo.err;
  EXPECT_EQ(ReadFile(kept), saved);
  EXPECT_EQ(demo.out.find(kept.string()), std::string::npos) << demo.out;
}

// A registry file that does not exist is said, as a folder or an unreadable one is: without
// it the add-in knows no add-ins folder.
TEST_F(VxhostTest, AMissingRegistryFileIsNamed) {
  const std::string missing = (dir_ / "missing.reg").string();
  const RunResult r = Run("--registry '" + missing + "' --quiet run -", "init\n");
  EXPECT_NE(r.err.find("warning: the registry file '" + missing + "' does not exist"), std::string::npos)
      << r.err;
  EXPECT_EQ(CountLines(r.err), 1u) << r.err;
}

// However vxhost ends, its folder in TMPDIR (the simulated install's registry) goes with it:
// at the end of a run, and when a signal ends the shell or the demo.
TEST_F(VxhostTest, ItsTemporaryFolderGoesAlsoWhenASignalEndsIt) {
  const fs::path tmp = dir_ / "tmp";
  auto leftovers = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(tmp)) names.push_back(entry.path().filename().string());
    return names;
  };
  fs::create_directories(tmp);
  const RunResult ended = Run("--quiet run -", "init\n", "TMPDIR='" + tmp.string() + "'");
  EXPECT_EQ(ended.exitCode, 0) << ended.err;
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    int input[2], output[2];
    ASSERT_EQ(::pipe(input), 0);
    ASSERT_EQ(::pipe(output), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::dup2(input[0], STDIN_FILENO);
      ::dup2(output[1], STDOUT_FILENO);
      ::close(input[1]);
      ::close(output[0]);
      ::setenv("TMPDIR", tmp.c_str(), 1);
      ::execl(VXHOST_PATH, VXHOST_PATH, "--quiet", "shell", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    // Once the instance answered, the shell waits for its next line with its folder made.
    const std::string line = "init\n";
    ASSERT_EQ(::write(input[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    std::string answered;
    char byte = 0;
    while (answered.find('\n') == std::string::npos && ::read(output[0], &byte, 1) == 1) answered += byte;
    EXPECT_NE(answered.find("Initialize module W -> result 1"), std::string::npos) << answered;
    ASSERT_EQ(leftovers().size(), 1u);
    ::kill(child, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(input[1]);
    ::close(output[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
  }
}

}  // namespace
