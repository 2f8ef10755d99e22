// The checksum library as a host sees it: each export callable by its name once the library
// is loaded by path (dlopen or LoadLibrary).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "crc/CheckValues.h"
#include "crc/ExportList.h"
#include "platform/SharedLibrary.h"

namespace {

class LoadedLibrary : public testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    library_ = platform::SharedLibrary::Load(VX_PROTOCOLS_SO, reason);
    ASSERT_NE(library_, nullptr) << reason;
  }
  vx::crc::ExportFunction Find(std::string_view name) {
    return reinterpret_cast<vx::crc::ExportFunction>(library_->Symbol(std::string(name).c_str()));
  }
  std::unique_ptr<platform::SharedLibrary> library_;
};

TEST_F(LoadedLibrary, EveryExportGivesItsCheckValue) {
  for (const vx::crc::CheckValue& check : vx::crc::kCheckValues) {
    const vx::crc::ExportFunction function = Find(check.name);
    ASSERT_NE(function, nullptr) << check.name;
    // Exports take a writable buffer and some change it, so each gets its own copy of the input.
    std::string frame(check.input);
    EXPECT_EQ(static_cast<uint32_t>(
                  function(reinterpret_cast<uint8_t*>(frame.data()), static_cast<uint32_t>(frame.size()))),
              check.result)
        << check.name;
  }
}

TEST_F(LoadedLibrary, TheTwoNamesOfTheLinkCrc16AreOneFunction) {
  EXPECT_EQ(Find("PCIExpressLCRC16"), Find("Infiniband16bCRC"));
}

}  // namespace
