#pragma once
#include <gmock/gmock.h>

#include "services/HostConnection.h"

class MockHostConnection : public HostConnection {
 public:
  MOCK_METHOD(bool, HoldsSystem, (), (const, override));
  MOCK_METHOD(bool, HoldsSystem2, (), (const, override));
  MOCK_METHOD(bool, HoldsSystem3, (), (const, override));
  MOCK_METHOD(bool, GetInstanceName, (const VxString&, VxString&), (override));
  MOCK_METHOD(bool, RegisterWindow, (const VxString&, int32_t&), (override));
  MOCK_METHOD(bool, ShowMessage, (int32_t, const VxString&), (override));
  MOCK_METHOD(bool, AskQuestion, (int32_t&, int32_t, const VxString&), (override));
  MOCK_METHOD(bool, BeginProgress, (int32_t, const VxString&, int32_t, int32_t), (override));
  MOCK_METHOD(bool, UpdateProgress, (const VxString&, int32_t, bool&), (override));
  MOCK_METHOD(bool, EndProgress, (bool&), (override));
  MOCK_METHOD(bool, SetConfigString, (const VxString&, const VxString&), (override));
  MOCK_METHOD(bool, SetConfigLong, (const VxString&, int32_t), (override));
  MOCK_METHOD(bool, GetConfigString, (const VxString&, VxString&), (override));
  MOCK_METHOD(bool, GetConfigLong, (const VxString&, int32_t&), (override));
  MOCK_METHOD(bool, GetConfigHandle, (const VxString&, int32_t&), (override));
  MOCK_METHOD(bool, RunSystemCommand, (const VxString&, const VxString&), (override));
  MOCK_METHOD(bool, GetSystemValue, (const VxString&, VxString&), (override));
  MOCK_METHOD(bool, ApplyModuleSetup, (int32_t, const VxString&), (override));
  MOCK_METHOD(bool, ModuleCommand, (int32_t, const VxString&, const VxString&), (override));
  MOCK_METHOD(bool, ModuleQuery, (int32_t, const VxString&, VxString&), (override));
  MOCK_METHOD(bool, GetModulePods, (int32_t, std::vector<ModulePod>&), (override));
  MOCK_METHOD(bool, QueryPodState, (int32_t, int32_t, bool&), (override));
  MOCK_METHOD(bool, AttachPod, (int32_t, int32_t), (override));
  MOCK_METHOD(bool, DetachPod, (int32_t, int32_t), (override));
  MOCK_METHOD(bool, SetPodLabels,
              (int32_t, int32_t, const VxString&, const VxString&, const VxString&, const VxString&),
              (override));
  MOCK_METHOD(bool, SelectChip, (int32_t, int32_t), (override));
  MOCK_METHOD(bool, ConfigureI2c, (int32_t, int32_t, int32_t), (override));
  MOCK_METHOD(bool, I2cWrite, (int32_t, int32_t, int32_t&, uint8_t*), (override));
  MOCK_METHOD(bool, I2cRead, (int32_t, int32_t, int32_t&, uint8_t*), (override));
  MOCK_METHOD(bool, SelectEvent, (const EventEditorRequest&, EventEditorAnswer&), (override));
};

// Prints texts readably in gmock's failure messages.
inline void PrintTo(const VxString& text, std::ostream* out) { *out << '"' << TextToUtf8(text) << '"'; }
