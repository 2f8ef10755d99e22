#pragma once
// Runs an action once, from inside the first host call the emulated host records that
// matches: calls into the add-in from there arrive as a host delivers them while it shows a
// progress or a message (clicks let through, commands from its own menus).
#include <functional>
#include <utility>
#include <variant>

#include "sim/host/HostRecord.h"

class HostCallHook final : public sim::HostListener {
 public:
  using Match = std::function<bool(const sim::RecordEntry&)>;
  HostCallHook(Match match, std::function<void()> action)
      : match_(std::move(match)), action_(std::move(action)) {}

  void OnCall(const sim::RecordEntry& entry) override {
    if (done_ || !match_(entry)) return;
    done_ = true;
    action_();
  }
  bool Done() const { return done_; }

  // The first UpdateProgress (with the given text, when one is given).
  static Match UpdateProgress(const char16_t* text = nullptr) {
    return [text](const sim::RecordEntry& entry) {
      const auto* step = std::get_if<sim::ProgressStep>(&entry.event);
      return step != nullptr && step->method == sim::HostMethod::UpdateProgress &&
             (text == nullptr || step->text == text);
    };
  }
  // The first BeginProgress or UpdateProgress with the text.
  static Match ProgressShowing(const char16_t* text) {
    return [text](const sim::RecordEntry& entry) {
      const auto* step = std::get_if<sim::ProgressStep>(&entry.event);
      return step != nullptr && step->method != sim::HostMethod::EndProgress && step->text == text;
    };
  }
  static Match Message() {
    return [](const sim::RecordEntry& entry) { return std::holds_alternative<sim::Message>(entry.event); };
  }

 private:
  Match match_;
  std::function<void()> action_;
  bool done_ = false;
};
