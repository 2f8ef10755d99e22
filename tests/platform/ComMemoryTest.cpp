// The stand-in's BSTR is one malloc block, so that any module's copy of the functions frees it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Com.h"

TEST(Bstr, FreedWithPlainFreeOfTheBlock) {
  // Another module may free our BSTR with its own copy of SysFreeString: it is free(p - 4).
  BSTR text = SysAllocString(u"x");
  std::free(reinterpret_cast<char*>(text) - 4);
}
