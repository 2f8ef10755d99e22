// The plug-in as the host sees it: its file name and the names it makes visible.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

TEST(ExportsTest, OnlyTheFourEntryPointsAreVisible) {
  const std::string path = VX_ADDIN_PATH;
  ASSERT_EQ(path.substr(path.rfind('/') + 1), "vxProbeAddInV7108.so");
  FILE* pipe = popen(("nm -D --defined-only '" + path + "'").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> names;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    names.insert(text.substr(text.rfind(' ') + 1));
  }
  ASSERT_EQ(pclose(pipe), 0);
  EXPECT_EQ(names, (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                          "DllUnregisterServer"}));
}
