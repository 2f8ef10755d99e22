#pragma once
// A connection object as the class factory makes it, driven with a fake host object.
#include <gtest/gtest.h>

#include "addin/CvxProbeSystemConnection.h"
#include "services/BstrText.h"
#include "tests/support/FakeProbeSystem.h"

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
