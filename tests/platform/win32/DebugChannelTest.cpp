// The debug output channel on Windows is OutputDebugString: a debugger sees each line as the
// exception the system raises for it, and so does a handler of the test's own.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/DebugOutput.h"

namespace {

std::string seen;

LONG CALLBACK CatchDebugString(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
  if (record.ExceptionCode == DBG_PRINTEXCEPTION_C && record.NumberParameters >= 2) {
    seen.append(reinterpret_cast<const char*>(record.ExceptionInformation[1]),
                static_cast<size_t>(record.ExceptionInformation[0]));
    return EXCEPTION_CONTINUE_EXECUTION;
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

TEST(DebugChannel, EveryLineGoesToOutputDebugString) {
  PVOID handler = ::AddVectoredExceptionHandler(1, CatchDebugString);
  ASSERT_NE(handler, nullptr);
  seen.clear();
  platform::DebugOutput(VxStringView(u"Lines to calculate: 4\n"));
  platform::DebugOutput(std::string_view("second"));
  ::RemoveVectoredExceptionHandler(handler);
  EXPECT_NE(seen.find("Lines to calculate: 4\n"), std::string::npos) << seen;
  EXPECT_NE(seen.find("second\n"), std::string::npos) << seen;
}

}  // namespace
