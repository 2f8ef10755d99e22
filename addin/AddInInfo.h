#pragma once
// What the add-in object keeps about itself: its names and the window handles the host
// issued, and the names under which it saves them in the host's configuration store.
#include <array>
#include <cstdint>

#include "platform/Text.h"

struct AddInInfo {
  VxString instanceName;
  VxString productName;
  int32_t setupPage = 0;
  int32_t muxPage = 0;
  int32_t eventsPage = 0;
  int32_t updatePage = 0;
  int32_t debugPage = 0;  // only restored, never registered
  int32_t bistDialog = 0;
  int32_t sertDialog = 0;
  int32_t tool = 0;  // only saved and restored
};

struct AddInHandleName {
  const char16_t* name;
  int32_t AddInInfo::*handle;
};

// In the order in which they are saved and restored.
inline constexpr std::array<AddInHandleName, 8> kConfigHandleNames = {{
    {u"SetupTabHandle", &AddInInfo::setupPage},
    {u"MuxTabHandle", &AddInInfo::muxPage},
    {u"EventsTabHandle", &AddInInfo::eventsPage},
    {u"UpdateTabHandle", &AddInInfo::updatePage},
    {u"DebugTabHandle", &AddInInfo::debugPage},
    {u"BistDialogHandle", &AddInInfo::bistDialog},
    {u"SertDialogHandle", &AddInInfo::sertDialog},
    {u"ToolHandle", &AddInInfo::tool},
}};

// The pages every instance registers with the host, in this order.
inline constexpr std::array<AddInHandleName, 4> kRegisteredPages = {{
    {u"Setup", &AddInInfo::setupPage},
    {u"MUX", &AddInInfo::muxPage},
    {u"Events", &AddInInfo::eventsPage},
    {u"Update FPGA", &AddInInfo::updatePage},
}};
