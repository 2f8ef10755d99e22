// Who makes the Qt application object: the add-in, for its first window, and only when the
// host has none. Each test runs in its own process, which starts without one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <cstdlib>

#include "tests/support/ProbeRig.h"

namespace {

using e2e_model::kModuleW;
using e2e_model::Rig;

void HideDisplays() {
  unsetenv("QT_QPA_PLATFORM");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
}

// Runs in the application object's constructor: the sheet that is about to open is
// looked at and closed as soon as its modal run starts.
bool widgetApplicationDuringTheWindow = false;
int windowsSeen = 0;
void CloseTheModalWindowSoon() {
  QTimer::singleShot(0, [] {
    widgetApplicationDuringTheWindow = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ++windowsSeen;
      dialog->reject();
    }
  });
}

TEST(AddInApplication, AHostThatOpensNoWindowGetsNone) {
  Rig rig;
  ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
  EXPECT_TRUE(rig.instance->SaveConfiguration().Ok());
  rig.instance->ShowDialog(1);
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST(AddInApplication, WithoutADisplayTheSheetIsRefusedWithAMessage) {
  HideDisplays();
  Rig rig;
  ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
  EXPECT_EQ(rig.instance->ShowDialog(0), S_OK);
  EXPECT_EQ(rig.instance->OpenWindow(rig.instance->WindowHandle(u"MUX")), S_OK);
  EXPECT_EQ(rig.instance->OpenWindow(rig.instance->WindowHandle(u"Built-in Self Test")), S_OK);
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
  const auto errors = rig.MessagesOfSeverity(1);
  ASSERT_EQ(errors.size(), 3u);
  for (const auto& error : errors)
    EXPECT_EQ(error.text, u"No display is available, so the probe's windows cannot be shown.");
}

TEST(AddInApplication, EachWindowRunsInAnApplicationObjectOfTheAddIn) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qAddPreRoutine(CloseTheModalWindowSoon);
  Rig rig;
  ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
  for (int window = 1; window <= 2; ++window) {
    widgetApplicationDuringTheWindow = false;
    EXPECT_EQ(rig.instance->ShowDialog(0), S_OK);
    EXPECT_TRUE(widgetApplicationDuringTheWindow);
    EXPECT_EQ(QCoreApplication::instance(), nullptr) << "the add-in's application object outlived its window";
    EXPECT_EQ(windowsSeen, window);
  }
  EXPECT_TRUE(rig.MessagesOfSeverity(1).empty());
}

TEST(AddInApplication, AHostApplicationWithoutWidgetsGetsNoWindow) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char name[] = "host";
  char* argv[] = {name, nullptr};
  QCoreApplication host(argc, argv);
  Rig rig;
  ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
  EXPECT_EQ(rig.instance->ShowDialog(0), S_OK);
  EXPECT_EQ(QCoreApplication::instance(), &host);
  EXPECT_EQ(rig.MessagesOfSeverity(1).size(), 1u);
}

}  // namespace
