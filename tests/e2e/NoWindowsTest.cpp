// The add-in built without Qt: every window the host asks for is one message saying that
// this build has none, whether or not a display exists.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/ProbeRig.h"

namespace {

using e2e_model::kModuleW;
using e2e_model::Rig;

TEST(AddInWithoutWindows, EachWindowIsOneMessageSayingThereAreNone) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  Rig rig;
  ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
  EXPECT_EQ(rig.instance->ShowDialog(0), S_OK);
  EXPECT_EQ(rig.instance->OpenWindow(rig.instance->WindowHandle(u"MUX")), S_OK);
  EXPECT_EQ(rig.instance->OpenWindow(rig.instance->WindowHandle(u"Built-in Self Test")), S_OK);
  unsetenv("QT_QPA_PLATFORM");
  const auto errors = rig.MessagesOfSeverity(1);
  ASSERT_EQ(errors.size(), 3u);
  for (const auto& error : errors)
    EXPECT_EQ(error.text, u"This build of the probe add-in has no windows, so they cannot be shown.");
}

TEST(AddInWithoutWindows, TheSuppressedSheetSaysNothing) {
  Rig rig;
  ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
  EXPECT_EQ(rig.instance->ShowDialog(1), S_OK);
  EXPECT_TRUE(rig.MessagesOfSeverity(1).empty());
}

}  // namespace
