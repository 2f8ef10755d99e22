#pragma once
// The host methods the add-in may call, in one table: the name, the interface and position
// the contract gives each, and its parameters after the result flag. From the table come the
// HostMethod values, the emulated host's overrides (ProbeSystemObject), the names its record
// and refusals and vxhost's printed calls use; the compiler holds the parameters against the
// interfaces (each override must match), the contract test the positions.
#include <array>
#include <cstdint>
#include <string_view>

namespace sim {

// X(name, interface, position, (parameters after the result flag)); the interface is
// System (IvxProbeSystem) or System3 (IvxProbeSystem3), the position counts IUnknown's three
// methods first.
// clang-format off
#define VX_HOST_METHODS(X)                                                                              \
  X(GetInstanceName, System, 5, (BSTR defaultName, BSTR* name))                                         \
  X(RegisterWindow, System, 6, (BSTR title, int32_t* handle))                                           \
  X(ShowMessage, System, 7, (int32_t severity, int32_t zero, BSTR text))                                \
  X(AskQuestion, System, 8, (int32_t* answer, BSTR text, int32_t zero))                                 \
  X(BeginProgress, System, 10, (int32_t cancelable, BSTR text, int32_t minimum, int32_t maximum))       \
  X(UpdateProgress, System, 11, (int32_t* cancel, BSTR text, int32_t position))                         \
  X(EndProgress, System, 12, (int32_t* cancel))                                                         \
  X(SetConfigString, System, 14, (BSTR name, BSTR text))                                                \
  X(SetConfigLong, System, 16, (BSTR name, int32_t value))                                              \
  X(GetConfigString, System, 20, (BSTR name, BSTR* text))                                               \
  X(GetConfigLong, System, 21, (BSTR name, int32_t* value))                                             \
  X(GetConfigHandle, System, 22, (BSTR name, int32_t* value))                                           \
  X(RunSystemCommand, System, 27, (BSTR name, BSTR argument))                                           \
  X(GetSystemValue, System, 28, (BSTR name, BSTR* text))                                                \
  X(ApplyModuleSetup, System, 36, (int32_t module, BSTR xml))                                           \
  X(ModuleCommand, System, 37, (int32_t module, BSTR name, BSTR argument))                              \
  X(ModuleQuery, System, 38, (int32_t module, BSTR name, BSTR* text))                                   \
  X(GetModulePods, System, 42, (int32_t module, int32_t* count, PodRecord** array))                     \
  X(QueryPodState, System, 43, (int32_t module, int32_t pod, int32_t* word))                            \
  X(AttachPod, System, 47, (int32_t module, int32_t pod))                                               \
  X(DetachPod, System, 48, (int32_t module, int32_t pod))                                               \
  X(SetPodLabels, System, 49,                                                                           \
    (int32_t module, int32_t pod, BSTR label1, BSTR label2, BSTR label3, BSTR label4))                  \
  X(SelectChip, System, 58, (int32_t module, int32_t chip))                                             \
  X(ConfigureI2c, System, 59, (int32_t module, int32_t parameter, int32_t value))                       \
  X(I2cWrite, System, 61, (int32_t module, int32_t address, int32_t* count, uint8_t* bytes))            \
  X(I2cRead, System, 64, (int32_t module, int32_t address, int32_t* count, uint8_t* buffer))            \
  X(SelectEvent, System3, 4,                                                                            \
    (BSTR protocol, BSTR empty, BSTR current, BSTR editorState, int32_t kind, int32_t* answer,          \
     BSTR* eventText, BSTR* patternText))
// clang-format on

// A parameter list of the table without its parentheses: VX_HOST_PARAMETERS parameters.
#define VX_HOST_PARAMETERS(...) __VA_ARGS__

enum class HostMethod : uint8_t {
#define VX_HOST_METHOD_VALUE(name, owner, position, parameters) name,
  VX_HOST_METHODS(VX_HOST_METHOD_VALUE)
#undef VX_HOST_METHOD_VALUE
};

enum class HostInterface : uint8_t { System, System3 };  // IvxProbeSystem, IvxProbeSystem3

struct HostMethodInfo {
  HostMethod method;
  std::string_view name;
  HostInterface owner;          // the interface that declares it
  int position;                 // in that interface, IUnknown's three methods counted first
  std::string_view parameters;  // after the result flag, as declared: "int32_t module, BSTR xml"
};

inline constexpr auto kHostMethods = std::to_array<HostMethodInfo>({
#define VX_HOST_METHOD_INFO(name, owner, position, parameters) \
  {HostMethod::name, #name, HostInterface::owner, position, VX_HOST_PARAMETER_TEXT parameters},
#define VX_HOST_PARAMETER_TEXT(...) #__VA_ARGS__
    VX_HOST_METHODS(VX_HOST_METHOD_INFO)
#undef VX_HOST_PARAMETER_TEXT
#undef VX_HOST_METHOD_INFO
});
inline constexpr int kHostMethodCount = static_cast<int>(kHostMethods.size());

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

// How a refused method answers: flag 0 with S_OK, or flag 0 with E_FAIL.
enum class Refusal : uint8_t { None, Flag, Error };

}  // namespace sim
