#pragma once
// The host methods the add-in may call, named as in the host interfaces; used to make the
// emulated host refuse a method and to print calls.
#include <cstdint>
#include <string_view>

namespace sim {

enum class HostMethod : uint8_t {
  GetInstanceName,
  RegisterWindow,
  ShowMessage,
  AskQuestion,
  BeginProgress,
  UpdateProgress,
  EndProgress,
  SetConfigString,
  SetConfigLong,
  GetConfigString,
  GetConfigLong,
  GetConfigHandle,
  RunSystemCommand,
  GetSystemValue,
  ApplyModuleSetup,
  ModuleCommand,
  ModuleQuery,
  GetModulePods,
  QueryPodState,
  AttachPod,
  DetachPod,
  SetPodLabels,
  SelectChip,
  ConfigureI2c,
  I2cWrite,
  I2cRead,
  SelectEvent,
};
inline constexpr int kHostMethodCount = static_cast<int>(HostMethod::SelectEvent) + 1;

std::string_view HostMethodName(HostMethod method);

// How a refused method answers: flag 0 with S_OK, or flag 0 with E_FAIL.
enum class Refusal : uint8_t { None, Flag, Error };

}  // namespace sim
