#pragma once
// The host methods the add-in may call, in one table: the name, the interface and position
// the contract gives each, and its parameters after the result flag. The emulated host's
// system object answers them, its record and refusals name them by HostMethod, and vxhost
// prints them under the table's names; the contract test holds the positions and parameter
// counts against the interfaces' own.
#include <array>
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

enum class HostInterface : uint8_t { System, System3 };  // IvxProbeSystem, IvxProbeSystem3

struct HostMethodInfo {
  HostMethod method;
  std::string_view name;
  HostInterface owner;         // the interface that declares it
  int position;                // in that interface, IUnknown's three methods counted first
  std::string_view arguments;  // after the result flag, blank-separated
};

inline constexpr std::array<HostMethodInfo, kHostMethodCount> kHostMethods = {{
    {HostMethod::GetInstanceName, "GetInstanceName", HostInterface::System, 5, "defaultName name"},
    {HostMethod::RegisterWindow, "RegisterWindow", HostInterface::System, 6, "title handle"},
    {HostMethod::ShowMessage, "ShowMessage", HostInterface::System, 7, "severity zero text"},
    {HostMethod::AskQuestion, "AskQuestion", HostInterface::System, 8, "answer text zero"},
    {HostMethod::BeginProgress, "BeginProgress", HostInterface::System, 10,
     "cancelable text minimum maximum"},
    {HostMethod::UpdateProgress, "UpdateProgress", HostInterface::System, 11, "cancel text position"},
    {HostMethod::EndProgress, "EndProgress", HostInterface::System, 12, "cancel"},
    {HostMethod::SetConfigString, "SetConfigString", HostInterface::System, 14, "name text"},
    {HostMethod::SetConfigLong, "SetConfigLong", HostInterface::System, 16, "name value"},
    {HostMethod::GetConfigString, "GetConfigString", HostInterface::System, 20, "name text"},
    {HostMethod::GetConfigLong, "GetConfigLong", HostInterface::System, 21, "name value"},
    {HostMethod::GetConfigHandle, "GetConfigHandle", HostInterface::System, 22, "name value"},
    {HostMethod::RunSystemCommand, "RunSystemCommand", HostInterface::System, 27, "name argument"},
    {HostMethod::GetSystemValue, "GetSystemValue", HostInterface::System, 28, "name text"},
    {HostMethod::ApplyModuleSetup, "ApplyModuleSetup", HostInterface::System, 36, "module xml"},
    {HostMethod::ModuleCommand, "ModuleCommand", HostInterface::System, 37, "module name argument"},
    {HostMethod::ModuleQuery, "ModuleQuery", HostInterface::System, 38, "module name text"},
    {HostMethod::GetModulePods, "GetModulePods", HostInterface::System, 42, "module count array"},
    {HostMethod::QueryPodState, "QueryPodState", HostInterface::System, 43, "module pod word"},
    {HostMethod::AttachPod, "AttachPod", HostInterface::System, 47, "module pod"},
    {HostMethod::DetachPod, "DetachPod", HostInterface::System, 48, "module pod"},
    {HostMethod::SetPodLabels, "SetPodLabels", HostInterface::System, 49,
     "module pod label1 label2 label3 label4"},
    {HostMethod::SelectChip, "SelectChip", HostInterface::System, 58, "module chip"},
    {HostMethod::ConfigureI2c, "ConfigureI2c", HostInterface::System, 59, "module parameter value"},
    {HostMethod::I2cWrite, "I2cWrite", HostInterface::System, 61, "module address count bytes"},
    {HostMethod::I2cRead, "I2cRead", HostInterface::System, 64, "module address count buffer"},
    {HostMethod::SelectEvent, "SelectEvent", HostInterface::System3, 4,
     "protocol empty current editorState kind answer eventText patternText"},
}};

constexpr const HostMethodInfo& HostMethodOf(HostMethod method) {
  return kHostMethods[static_cast<size_t>(method)];
}

constexpr std::string_view HostMethodName(HostMethod method) { return HostMethodOf(method).name; }

// Whether a position of an interface holds one of the host's methods; the others are
// placeholders the add-in never calls.
constexpr bool HoldsHostMethod(HostInterface owner, int position) {
  for (const HostMethodInfo& info : kHostMethods)
    if (info.owner == owner && info.position == position) return true;
  return false;
}

// The table is indexed by HostMethod.
constexpr bool TableInMethodOrder() {
  for (size_t i = 0; i < kHostMethods.size(); ++i)
    if (static_cast<size_t>(kHostMethods[i].method) != i) return false;
  return true;
}
static_assert(TableInMethodOrder());

// How a refused method answers: flag 0 with S_OK, or flag 0 with E_FAIL.
enum class Refusal : uint8_t { None, Flag, Error };

}  // namespace sim
