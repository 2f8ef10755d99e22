#include "tools/vxhost/HostCommands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/Display.h"
#include "tools/common/InputFile.h"
#include "tools/vxhost/AddInNames.h"
#include "tools/vxhost/gui/PageTabs.h"

namespace vxhost::commands {
namespace {

// The document with a line end, written beside the file's name and renamed over it.
bool WriteDocument(const std::string& path, const std::string& text, std::string& error) {
  const std::string temporary = path + ".tmp";
  std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
  if (file) file << text << "\n";
  if (file) file.close();
  if (!file || std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

// The pages and link test dialogs "show PAGE" opens, by the title of the window the add-in
// registered for each, or for the pages without a window handle by the tab vxhost selects.
struct WindowPage {
  const char* word;
  const char16_t* window;
  const char* tab = nullptr;
};

constexpr WindowPage kWindowPages[] = {{"setup", u"Setup"},
                                       {"mux", u"MUX"},
                                       {"events", u"Events"},
                                       {"update", u"Update FPGA"},
                                       {"debug", nullptr, "Debug"},
                                       {"stimulus", nullptr, "Stimulus"},
                                       {"bist", u"Built-in Self Test"},
                                       {"sert", u"Symbol Error Rate Test"}};

const WindowPage* FindWindowPage(const std::string& word) {
  for (const WindowPage& page : kWindowPages)
    if (word == page.word) return &page;
  return nullptr;
}

std::string OnModule(int32_t handle) { return "module " + CallPrinter::ModuleName(handle); }

// "add MODULE" and "remove MODULE": the module and the running instance; null when the line
// is wrong (no message yet) or after saying what else is wrong.
sim::AddInInstance* ModuleOfRunningInstance(CommandContext& c, int32_t& handle) {
  if (c.Count() != 2 || !c.Module(1, handle)) return nullptr;
  return c.NeedInstance();
}

CommandStatus NewInstance(CommandContext& c) {
  std::string error;
  return c.Session().NewInstance(error) ? CommandStatus::Ok : c.Fail(error);
}

CommandStatus PropsGet(CommandContext& c) {
  sim::AddInInstance* instance = c.NeedInstance();
  if (!instance) return CommandStatus::Error;
  const auto outcome = instance->Query(u"GetAllSetup");
  if (c.Count() == 3) {
    const std::string path = c.PathWord(2);
    std::string error;
    if (outcome.Ok() && !WriteDocument(path, TextToUtf8(outcome.answer), error)) return c.Fail(error);
    return c.Report("Query", outcome, "\"GetAllSetup\"" + (outcome.Ok() ? " written to " + path : ""));
  }
  c.Out().Result("Query \"GetAllSetup\" -> " + ResultText(outcome) +
                     (outcome.answerSet ? ":\n" + TextToUtf8(outcome.answer) : ""),
                 {{"call", "Query"},
                  {"name", "GetAllSetup"},
                  {"hr", outcome.hr},
                  {"result", outcome.result},
                  {"answer", outcome.answer}});
  return outcome.Ok() ? CommandStatus::Ok : CommandStatus::Failed;
}

CommandStatus PropsSet(CommandContext& c) {
  const std::string path = c.PathWord(2);
  std::string text, error;
  if (!vxtools::ReadInputFile(path, {kMaxDocumentBytes}, text, error)) return c.Fail(error);
  sim::AddInInstance* instance = c.NeedInstance();
  if (!instance) return CommandStatus::Error;
  return c.Report("SetProperties", instance->SetProperties(Utf8ToText(text)), "from " + path);
}

}  // namespace

CommandStatus Init(CommandContext& c) {
  int32_t handle = 0;
  if (c.Count() > 2) return c.Usage();
  if (!c.Module(1, handle)) return CommandStatus::Error;
  if (NewInstance(c) != CommandStatus::Ok) return CommandStatus::Error;
  return c.Report("Initialize", c.Session().Instance()->Initialize(handle), OnModule(handle));
}

CommandStatus Restore(CommandContext& c) {
  if (c.Count() != 1) return c.Usage();
  if (NewInstance(c) != CommandStatus::Ok) return CommandStatus::Error;
  return c.Report("RestoreConfiguration", c.Session().Instance()->RestoreConfiguration(), "");
}

CommandStatus Add(CommandContext& c) {
  int32_t handle = 0;
  sim::AddInInstance* instance = ModuleOfRunningInstance(c, handle);
  if (!instance) return c.Count() != 2 ? c.Usage() : CommandStatus::Error;
  return c.Report("AddConnection", instance->AddConnection(handle), OnModule(handle));
}

CommandStatus Remove(CommandContext& c) {
  int32_t handle = 0;
  sim::AddInInstance* instance = ModuleOfRunningInstance(c, handle);
  if (!instance) return c.Count() != 2 ? c.Usage() : CommandStatus::Error;
  return c.ReportHr("RemoveConnection", instance->RemoveConnection(handle), OnModule(handle));
}

CommandStatus Props(CommandContext& c) {
  if ((c.Count() == 2 || c.Count() == 3) && c.Word(1) == "get") return PropsGet(c);
  if (c.Count() == 3 && c.Word(1) == "set") return PropsSet(c);
  return c.Usage();
}

CommandStatus Cmd(CommandContext& c) {
  if (c.Count() < 2) return c.Usage();
  sim::AddInInstance* instance = c.NeedInstance();
  if (!instance) return CommandStatus::Error;
  const std::string& name = c.Word(1);
  const CommandStatus status =
      c.Report("ExecuteCommand", instance->ExecuteCommand(Utf8ToText(name), Utf8ToText(c.Rest())),
               "\"" + name + "\" \"" + c.Rest() + "\"");
  // The add-in refuses an unknown name without a message (unlike an unknown query).
  if (status == CommandStatus::Failed && !IsAddInCommand(name)) {
    const std::string note = "\"" + name + "\" is not a command of the add-in (help cmd lists them)";
    c.Out().Result("  " + note, {{"note", note}});
  }
  return status;
}

CommandStatus Query(CommandContext& c) {
  if (c.Count() != 2) return c.Usage();
  sim::AddInInstance* instance = c.NeedInstance();
  if (!instance) return CommandStatus::Error;
  const std::string& name = c.Word(1);
  const auto outcome = instance->Query(Utf8ToText(name));
  c.Out().Result("Query \"" + name + "\" -> " + ResultText(outcome) +
                     (outcome.answerSet ? ": " + TextToUtf8(outcome.answer) : ""),
                 {{"call", "Query"},
                  {"name", name},
                  {"hr", outcome.hr},
                  {"result", outcome.result},
                  {"answerSet", outcome.answerSet},
                  {"answer", outcome.answer}});
  return outcome.Ok() ? CommandStatus::Ok : CommandStatus::Failed;
}

CommandStatus Save(CommandContext& c) {
  if (c.Count() > 2) return c.Usage();
  sim::AddInInstance* instance = c.NeedInstance();
  if (!instance) return CommandStatus::Error;
  const std::string path = c.Count() == 2 ? c.PathWord(1) : c.Session().Options().configFile;
  const CommandStatus status = c.Report("SaveConfiguration", instance->SaveConfiguration(), "");
  if (!path.empty()) {
    std::string error;
    if (!c.Session().SaveConfigurationFile(path, error)) return c.Fail(error);
    c.Out().Result("host configuration written to " + path, {{"saved", path}});
  }
  return status;
}

CommandStatus Load(CommandContext& c) {
  if (c.Count() != 2) return c.Usage();
  std::string error;
  const std::string path = c.PathWord(1);
  if (!c.Session().LoadConfigurationFile(path, error)) return c.Fail(error);
  c.Out().Result("host configuration read from " + path, {{"loaded", path}});
  return CommandStatus::Ok;
}

CommandStatus Terminate(CommandContext& c) {
  if (c.Count() != 1) return c.Usage();
  if (!c.NeedInstance()) return CommandStatus::Error;
  c.Session().EndInstance();
  c.Out().Result("Terminate, Release -> done", {{"call", "Terminate"}});
  return CommandStatus::Ok;
}

CommandStatus Answer(CommandContext& c) {
  if (c.Count() != 2 || (c.Word(1) != "yes" && c.Word(1) != "no")) return c.Usage();
  c.Session().Host().ScriptAnswers({c.Word(1) == "yes" ? 1 : 2});
  return CommandStatus::Ok;
}

CommandStatus Show(CommandContext& c) {
  if (c.Count() > 2) return c.Usage();
  long long flag = 0;
  const WindowPage* page = nullptr;
  if (c.Count() == 2 && !ParseNumber(c.Word(1), flag) && !(page = FindWindowPage(c.Word(1))))
    return c.Usage();
  sim::AddInInstance* instance = c.NeedInstance();
  if (!instance) return CommandStatus::Error;
  const int32_t handle = page && page->window ? instance->WindowHandle(page->window) : 0;
  if (page && page->window && handle == 0) {
    // Said where the other show commands answer, with why there is nothing to open.
    c.Out().Result("show " + c.Word(1) + ": nothing to open: this probe registers no window \"" +
                       TextToUtf8(page->window) + "\"",
                   {{"call", "OpenWindow"}, {"window", VxString(page->window)}, {"registered", false}});
    return CommandStatus::Failed;
  }
  // A suppressing flag builds no window, so it needs no display.
  if (flag == 0 && !platform::DisplayAvailable())
    return c.Fail("no display for the add-in's windows: DISPLAY and WAYLAND_DISPLAY are not set");
  if (page != nullptr && page->tab != nullptr) {
    const std::shared_ptr<bool> found = SelectTabWhenShown(page->tab);
    const CommandStatus status = c.ReportHr("ShowDialog", instance->ShowDialog(0), "flag 0");
    if (!*found) return c.Fail(std::string("the settings window had no ") + page->tab + " page");
    return status;
  }
  if (page == nullptr)
    return c.ReportHr("ShowDialog", instance->ShowDialog(static_cast<int32_t>(flag)),
                      "flag " + std::to_string(flag));
  return c.ReportHr("OpenWindow", instance->OpenWindow(handle), "handle " + std::to_string(handle));
}

CommandStatus Open(CommandContext& c) {
  long long handle = 0;
  if (c.Count() != 2 || !ParseNumber(c.Word(1), handle)) return c.Usage();
  sim::AddInInstance* instance = c.NeedInstance();
  if (!instance) return CommandStatus::Error;
  return c.ReportHr("OpenWindow", instance->OpenWindow(static_cast<int32_t>(handle)),
                    "handle " + std::to_string(handle));
}

}  // namespace vxhost::commands
