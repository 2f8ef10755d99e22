#pragma once
// A connection object as the class factory makes it, driven with the emulated host's system
// object; what the host was asked is read from the host's record.
#include <gtest/gtest.h>

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "addin/CvxProbeSystemConnection.h"
#include "services/BstrText.h"
#include "tests/support/HostObject.h"

// Holds one reference to the connection's IvxProbeAddIn part.
class ConnectionRef {
 public:
  ConnectionRef() : connection_(new CvxProbeSystemConnection3()) { connection_->AddRef(); }
  ~ConnectionRef() { Reset(); }
  ConnectionRef(const ConnectionRef&) = delete;
  ConnectionRef& operator=(const ConnectionRef&) = delete;

  IvxProbeAddIn* operator->() const { return connection_; }
  CvxProbeSystemConnection3& Object() const { return *connection_; }
  void Reset() {
    if (connection_) connection_->Release();
    connection_ = nullptr;
  }

 private:
  CvxProbeSystemConnection3* connection_;
};

// What a recorded call was about: the name, title or text it was handed.
inline VxString Subject(const sim::RecordEntry& entry) {
  return std::visit(
      [](const auto& event) -> VxString {
        if constexpr (requires { event.name; })
          return event.name;
        else if constexpr (requires { event.title; })
          return event.title;
        else if constexpr (requires { event.defaultName; })
          return event.defaultName;
        else if constexpr (requires { event.protocol; })
          return event.protocol;
        else if constexpr (requires { event.text; })
          return event.text;
        else
          return {};
      },
      entry.event);
}

using Call = std::pair<sim::HostMethod, VxString>;

// The recorded calls as method and subject, in call order.
inline std::vector<Call> CallsOf(const HostObject& host) {
  std::vector<Call> calls;
  for (const sim::RecordEntry& entry : host.Calls())
    if (entry.method) calls.emplace_back(*entry.method, Subject(entry));
  return calls;
}

// Calls Query and answers {result, text}; the text is empty when no answer was given.
inline std::pair<int32_t, VxString> QueryText(IvxProbeAddIn* addIn, VxStringView name) {
  int32_t result = -1;
  BSTR answer = nullptr;
  EXPECT_EQ(addIn->Query(&result, NewBstr(name), &answer), S_OK);
  return {result, TakeBstr(answer)};
}

inline int32_t SetProperties(IvxProbeAddIn* addIn, VxStringView xml) {
  int32_t result = -1;
  EXPECT_EQ(addIn->SetProperties(&result, NewBstr(xml)), S_OK);
  return result;
}
