#include "tools/vxhost/CallPrinter.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <variant>

#include "platform/Format.h"
#include "tools/vxhost/Prompt.h"
#include "tools/vxhost/gui/EventAnswer.h"
#include "tools/vxhost/gui/HostView.h"

namespace vxhost {
namespace {

std::string Utf8(const VxString& text) { return TextToUtf8(text); }

// Multi-line texts of the add-in shown on one line, with the line breaks visible.
std::string OneLine(const VxString& text) {
  std::string out;
  for (const char c : Utf8(text)) {
    if (c == '\r') continue;
    if (c == '\n')
      out += " | ";
    else
      out.push_back(c);
  }
  return out;
}

std::string Quoted(const VxString& text) { return std::string(1, '"').append(OneLine(text)).append(1, '"'); }

std::string Optional(const std::optional<VxString>& text) { return text ? Quoted(*text) : "(none)"; }

}  // namespace

CallPrinter::CallPrinter(Console& console, bool interactive) : console_(console), interactive_(interactive) {}

std::string CallPrinter::ModuleName(int32_t module) {
  if (module >= 101 && module <= 104) return std::string(1, "WXYZ"[module - 101]);
  return std::string(1, '#').append(std::to_string(module));
}

void CallPrinter::OnCall(const sim::RecordEntry& entry) {
  refused_ = entry.refused;
  call_ = entry.method ? std::string(sim::HostMethodName(*entry.method)) : std::string();
  std::visit([this](const auto& event) { Show(event); }, entry.event);
}

void CallPrinter::Show(const sim::Message& message) {
  // Messages are what a user of the real host would see: shown even with --quiet.
  console_.Result("  " + call_ + " [" + SeverityName(message.severity) + "] " + Quoted(message.text),
                  {{"call", call_}, {"severity", message.severity}, {"text", message.text}});
}

void CallPrinter::Show(const sim::Question& question) {
  console_.Result("  " + call_ + " " + Quoted(question.text) + " -> " + (question.answer == 1 ? "yes" : "no"),
                  {{"call", call_}, {"text", question.text}, {"answer", question.answer}});
}

void CallPrinter::DrawProgress(const std::string& text, int32_t position) {
  const int32_t span = progressMaximum_ > progressMinimum_ ? progressMaximum_ - progressMinimum_ : 1;
  int percent = static_cast<int>((static_cast<int64_t>(position) - progressMinimum_) * 100 / span);
  percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
  constexpr int kWidth = 30;
  const int filled = percent * kWidth / 100;
  console_.Raw("\r  [" + std::string(filled, '#') + std::string(kWidth - filled, ' ') + "] " +
               std::to_string(percent) + "% " + text + "\x1b[K");
}

void CallPrinter::Show(const sim::ProgressStep& step) {
  const std::string text = OneLine(step.text);
  const bool bar = console_.IsTerminal() && !console_.Json();
  switch (step.method) {
    case sim::HostMethod::BeginProgress:
      progressMinimum_ = step.minimum;
      progressMaximum_ = step.maximum;
      progressOpen_ = true;
      progressText_ = text;
      if (bar)
        DrawProgress(text, step.minimum);
      else
        console_.Event(
            "  " + call_ + " " + Quoted(step.text) + " " + std::to_string(step.minimum) + ".." +
                std::to_string(step.maximum),
            {{"call", call_}, {"text", step.text}, {"minimum", step.minimum}, {"maximum", step.maximum}});
      return;
    case sim::HostMethod::UpdateProgress:
      progressText_ = text;
      if (bar)
        DrawProgress(text, step.position);
      else
        console_.Event("  " + call_ + " " + Quoted(step.text) + " " + std::to_string(step.position),
                       {{"call", call_}, {"text", step.text}, {"position", step.position}});
      return;
    default:
      // The last update is a step short of the end; the finished bar shows the whole range.
      if (bar && progressOpen_) {
        DrawProgress(progressText_, progressMaximum_);
        console_.Raw("\n");
      }
      progressOpen_ = false;
      if (!bar) console_.Event("  " + call_, {{"call", call_}});
      return;
  }
}

void CallPrinter::Show(const sim::WindowRegistration& registration) {
  console_.Event(
      "  " + call_ + " " + Quoted(registration.title) + " -> handle " + std::to_string(registration.handle),
      {{"call", call_}, {"title", registration.title}, {"handle", registration.handle}});
}

void CallPrinter::Show(const sim::InstanceNameRequest& request) {
  console_.Event("  " + call_ + " default " + Quoted(request.defaultName) + " -> " + Optional(request.answer),
                 {{"call", call_}, {"default", request.defaultName}});
}

void CallPrinter::Show(const sim::ConfigAccess& access) {
  const std::string& name = call_;
  const bool isLong = access.method == sim::HostMethod::SetConfigLong ||
                      access.method == sim::HostMethod::GetConfigLong ||
                      access.method == sim::HostMethod::GetConfigHandle;
  const bool isRead = access.method == sim::HostMethod::GetConfigString ||
                      access.method == sim::HostMethod::GetConfigLong ||
                      access.method == sim::HostMethod::GetConfigHandle;
  std::string value = isLong ? std::to_string(access.value) : Quoted(access.text);
  if (!isLong && access.text.size() > 60) value = "(" + std::to_string(access.text.size()) + " characters)";
  if (isRead && !access.found) value = "(not stored)";
  console_.Event("  " + name + " " + Quoted(access.name) + (isRead ? " -> " : " = ") + value,
                 {{"call", name},
                  {"name", access.name},
                  {"value", access.value},
                  {"text", access.text},
                  {"found", access.found}});
}

void CallPrinter::Show(const sim::SystemCommand& command) {
  console_.Event("  " + call_ + " " + Quoted(command.name) + " " + Quoted(command.argument) +
                     (refused_ ? " (refused)" : ""),
                 {{"call", call_}, {"name", command.name}, {"argument", command.argument}});
}

void CallPrinter::Show(const sim::SystemValueQuery& query) {
  console_.Event("  " + call_ + " " + Quoted(query.name) + " -> " + Optional(query.answer),
                 {{"call", call_}, {"name", query.name}, {"answer", query.answer.value_or(u"")}});
}

void CallPrinter::Show(const sim::ModuleSetup& setup) {
  console_.Document("  " + call_ + " module " + ModuleName(setup.module) + ":\n" + Utf8(setup.xml),
                    {{"call", call_}, {"module", setup.module}, {"xml", setup.xml}});
}

void CallPrinter::Show(const sim::ModuleCommandCall& command) {
  console_.Event(
      "  " + call_ + " module " + ModuleName(command.module) + " " + Quoted(command.name) + " " +
          Quoted(command.argument),
      {{"call", call_}, {"module", command.module}, {"name", command.name}, {"argument", command.argument}});
}

void CallPrinter::Show(const sim::ModuleQueryCall& query) {
  console_.Event("  " + call_ + " module " + ModuleName(query.module) + " " + Quoted(query.name) + " -> " +
                     Optional(query.answer),
                 {{"call", call_}, {"module", query.module}, {"name", query.name}});
}

void CallPrinter::Show(const sim::PodListRequest& request) {
  console_.Event("  " + call_ + " module " + ModuleName(request.module) + " -> " +
                     std::to_string(request.count) + " pods",
                 {{"call", call_}, {"module", request.module}, {"count", request.count}});
}

void CallPrinter::Show(const sim::PodStateQuery& query) {
  console_.Event("  " + call_ + " module " + ModuleName(query.module) + " pod " + std::to_string(query.pod) +
                     " -> " + std::to_string(query.word),
                 {{"call", call_}, {"module", query.module}, {"pod", query.pod}, {"word", query.word}});
}

void CallPrinter::Show(const sim::PodChange& change) {
  const std::string& name = call_;
  console_.Event("  " + name + " module " + ModuleName(change.module) + " pod " + std::to_string(change.pod),
                 {{"call", name}, {"module", change.module}, {"pod", change.pod}});
}

void CallPrinter::Show(const sim::PodLabels& labels) {
  console_.Event("  " + call_ + " module " + ModuleName(labels.module) + " pod " +
                     std::to_string(labels.pod) + ": " + Quoted(labels.labels[0]) + " " +
                     Quoted(labels.labels[1]) + " " + Quoted(labels.labels[2]) + " " +
                     Quoted(labels.labels[3]),
                 {{"call", call_},
                  {"module", labels.module},
                  {"pod", labels.pod},
                  {"label1", labels.labels[0]},
                  {"label2", labels.labels[1]},
                  {"label3", labels.labels[2]},
                  {"label4", labels.labels[3]}});
}

void CallPrinter::Show(const sim::EventSelectionCall& selection) {
  console_.Event("  " + call_ + " protocol " + Quoted(selection.protocol) + " -> " +
                     Optional(selection.answer.eventText),
                 {{"call", call_}, {"protocol", selection.protocol}});
}

void CallPrinter::Show(const sim::I2cTransfer& transfer) {
  if (!traceI2c_) return;
  const std::string& name = call_;
  std::string bytes;
  for (const uint8_t b : transfer.bytes) bytes += TextToUtf8(FormatText(u" %02x", b));
  console_.Event("  " + name + " module " + ModuleName(transfer.module) + " " +
                     std::to_string(transfer.first) + (bytes.empty() ? "" : " [" + bytes.substr(1) + "]") +
                     (transfer.ok ? "" : " FAILED"),
                 {{"call", name}, {"module", transfer.module}, {"ok", transfer.ok}});
}

void CallPrinter::Show(const sim::ContractViolation& violation) {
  console_.Result("  CONTRACT VIOLATION: " + OneLine(violation.what),
                  {{"call", "ContractViolation"}, {"what", violation.what}});
}

bool CallPrinter::AtPrompt() const {
  // Only a person at a prompt is asked; a script's next line is not an answer.
  return interactive_ && ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
}

std::optional<int32_t> CallPrinter::AnswerQuestion(const VxString& text, int32_t preset) {
  (void)preset;
  if (!AtPrompt()) return std::nullopt;
  std::printf("  The add-in asks: %s\n", Utf8(text).c_str());
  std::string reply;
  if (!ReadReply("  yes or no [no]? ", reply)) return std::nullopt;
  const bool yes = !reply.empty() && (reply[0] == 'y' || reply[0] == 'Y');
  return yes ? 1 : 2;
}

namespace {
std::string ReadAnswer(const char* prompt) {
  std::string line;
  return ReadReply(prompt, line) ? line : std::string();
}
}  // namespace

std::optional<sim::EventSelection> CallPrinter::SelectEvent(const sim::EventSelectionCall& request) {
  if (!AtPrompt()) return std::nullopt;
  std::printf("  The add-in opens the %s packet event editor; the current event: %s\n",
              Utf8(request.protocol).c_str(),
              request.current.empty() ? "(none)" : OneLine(request.current).c_str());
  const std::string name = ReadAnswer("  packet name (empty cancels): ");
  if (name.empty()) return std::nullopt;
  const std::string value = ReadAnswer("  pattern bytes in hexadecimal: ");
  const std::string mask = ReadAnswer("  mask in hexadecimal [every bit]: ");
  std::string error;
  std::optional<sim::EventSelection> selection = EventSelectionFrom(name, value, mask, error);
  if (!selection) std::printf("  %s; nothing selected\n", error.c_str());
  return selection;
}

}  // namespace vxhost
