// The binary contract between host and add-in: every method the two sides call sits in the
// vtable slot of its position (slot N-1 holds position N), and the shared records have the
// layout both sides rely on. The emulated host is compiled from the same headers, so a
// shifted slot would go unnoticed by every end-to-end test; only this check sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "contract/IvxProbeAddIn.h"
#include "contract/IvxProbeSystem.h"
#include "platform/Com.h"
#include "sim/host/HostMethod.h"

// 24 bytes on the host's own target, 32-bit Windows; 32 on the 64-bit ones.
#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(PodRecord) == 24);
static_assert(offsetof(PodRecord, text) == 20);
#else
static_assert(sizeof(PodRecord) == 32);
static_assert(offsetof(PodRecord, text) == 24);
#endif
static_assert(offsetof(PodRecord, words) == 0);
static_assert(offsetof(PodRecord, flag) == 16);
static_assert(sizeof(GUID) == 16);

namespace {

// On the Itanium C++ ABI a pointer to a virtual member function holds 1 plus the byte offset
// of its vtable entry; -1 marks a pointer to a function that is not virtual.
template <class Method>
long PositionOf(Method method) {
  static_assert(sizeof(Method) == 2 * sizeof(std::ptrdiff_t));
  std::ptrdiff_t words[2];
  std::memcpy(words, &method, sizeof words);
  if ((words[0] & 1) == 0) return -1;
  return static_cast<long>((words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*))) + 1;
}

struct Slot {
  std::string method;
  long position;
  long actual;
};

#define VX_SLOT(Interface, name, position) \
  Slot { #Interface "::" #name, position, PositionOf(&Interface::name) }

const std::vector<Slot> kSlots = {
    VX_SLOT(IUnknown, QueryInterface, 1),
    VX_SLOT(IUnknown, AddRef, 2),
    VX_SLOT(IUnknown, Release, 3),
    VX_SLOT(IClassFactory, CreateInstance, 4),
    VX_SLOT(IClassFactory, LockServer, 5),
    // The host's methods are held against the table of the host's methods (below).

    VX_SLOT(IvxProbeAddIn, Initialize, 4),
    VX_SLOT(IvxProbeAddIn, ShowDialog, 5),
    VX_SLOT(IvxProbeAddIn, Terminate, 6),
    VX_SLOT(IvxProbeAddIn, OpenWindow, 7),
    VX_SLOT(IvxProbeAddIn, SetInstanceName, 8),
    VX_SLOT(IvxProbeAddIn, Reserved1, 9),
    VX_SLOT(IvxProbeAddIn, Reserved2, 10),
    VX_SLOT(IvxProbeAddIn, AddConnection, 11),
    VX_SLOT(IvxProbeAddIn, RemoveConnection, 12),
    VX_SLOT(IvxProbeAddIn, Reserved3, 13),
    VX_SLOT(IvxProbeAddIn, SetProperties, 14),
    VX_SLOT(IvxProbeAddIn, ExecuteCommand, 15),
    VX_SLOT(IvxProbeAddIn, Query, 16),
    VX_SLOT(IvxProbeAddIn, SaveConfiguration, 17),
    VX_SLOT(IvxProbeAddIn, RestoreConfiguration, 18),
    VX_SLOT(IvxProbeAddIn2, Reserved4, 4),
    VX_SLOT(IvxProbeAddIn2, Reserved5, 5),
};

#undef VX_SLOT

// The parameters of an interface method after its result flag.
template <class Interface, class... Parameters>
constexpr int ArgumentsOf(HRESULT (STDMETHODCALLTYPE Interface::*)(int32_t*, Parameters...)) {
  return static_cast<int>(sizeof...(Parameters));
}

// The parameters of a comma-separated parameter list.
int ParametersIn(std::string_view list) {
  if (list.empty()) return 0;
  return static_cast<int>(std::count(list.begin(), list.end(), ',')) + 1;
}

// A host method as the contract declares it.
struct DeclaredMethod {
  std::string_view name;
  sim::HostInterface owner;
  long position;
  int arguments;
};

#define VX_HOST_METHOD(Interface, owner, name)                                                    \
  DeclaredMethod {                                                                                \
#name, sim::HostInterface::owner, PositionOf(&Interface::name), ArgumentsOf(&Interface::name) \
  }

const std::vector<DeclaredMethod> kDeclaredMethods = {
    VX_HOST_METHOD(IvxProbeSystem, System, GetInstanceName),
    VX_HOST_METHOD(IvxProbeSystem, System, RegisterWindow),
    VX_HOST_METHOD(IvxProbeSystem, System, ShowMessage),
    VX_HOST_METHOD(IvxProbeSystem, System, AskQuestion),
    VX_HOST_METHOD(IvxProbeSystem, System, BeginProgress),
    VX_HOST_METHOD(IvxProbeSystem, System, UpdateProgress),
    VX_HOST_METHOD(IvxProbeSystem, System, EndProgress),
    VX_HOST_METHOD(IvxProbeSystem, System, SetConfigString),
    VX_HOST_METHOD(IvxProbeSystem, System, SetConfigLong),
    VX_HOST_METHOD(IvxProbeSystem, System, GetConfigString),
    VX_HOST_METHOD(IvxProbeSystem, System, GetConfigLong),
    VX_HOST_METHOD(IvxProbeSystem, System, GetConfigHandle),
    VX_HOST_METHOD(IvxProbeSystem, System, RunSystemCommand),
    VX_HOST_METHOD(IvxProbeSystem, System, GetSystemValue),
    VX_HOST_METHOD(IvxProbeSystem, System, ApplyModuleSetup),
    VX_HOST_METHOD(IvxProbeSystem, System, ModuleCommand),
    VX_HOST_METHOD(IvxProbeSystem, System, ModuleQuery),
    VX_HOST_METHOD(IvxProbeSystem, System, GetModulePods),
    VX_HOST_METHOD(IvxProbeSystem, System, QueryPodState),
    VX_HOST_METHOD(IvxProbeSystem, System, AttachPod),
    VX_HOST_METHOD(IvxProbeSystem, System, DetachPod),
    VX_HOST_METHOD(IvxProbeSystem, System, SetPodLabels),
    VX_HOST_METHOD(IvxProbeSystem, System, SelectChip),
    VX_HOST_METHOD(IvxProbeSystem, System, ConfigureI2c),
    VX_HOST_METHOD(IvxProbeSystem, System, I2cWrite),
    VX_HOST_METHOD(IvxProbeSystem, System, I2cRead),
    VX_HOST_METHOD(IvxProbeSystem3, System3, SelectEvent),
};

#undef VX_HOST_METHOD

// Each row's parameters are those its interface declares, type for type.
template <sim::HostInterface owner>
struct Declaring;
template <>
struct Declaring<sim::HostInterface::System> {
  using Type = IvxProbeSystem;
};
template <>
struct Declaring<sim::HostInterface::System3> {
  using Type = IvxProbeSystem3;
};

#define VX_HOST_METHOD_TYPE(name, owner, position, parameters)                                            \
  static_assert(std::is_same_v<decltype(&Declaring<sim::HostInterface::owner>::Type::name),               \
                               HRESULT (STDMETHODCALLTYPE Declaring<sim::HostInterface::owner>::Type::*)( \
                                   int32_t * result, VX_HOST_PARAMETERS parameters)>,                     \
                #name " as the table declares it");
VX_HOST_METHODS(VX_HOST_METHOD_TYPE)
#undef VX_HOST_METHOD_TYPE

}  // namespace

TEST(InterfaceLayoutTest, EveryMethodSitsAtItsPosition) {
  for (const Slot& slot : kSlots) EXPECT_EQ(slot.actual, slot.position) << slot.method;
}

// The emulated host and vxhost know the host's methods from one table; it must say what the
// interfaces declare: every method once, at its position, with its number of parameters.
TEST(InterfaceLayoutTest, TheHostsMethodTableMatchesTheInterfaces) {
  ASSERT_EQ(kDeclaredMethods.size(), sim::kHostMethods.size());
  for (const DeclaredMethod& declared : kDeclaredMethods) {
    const auto found =
        std::find_if(sim::kHostMethods.begin(), sim::kHostMethods.end(),
                     [&](const sim::HostMethodInfo& info) { return info.name == declared.name; });
    ASSERT_NE(found, sim::kHostMethods.end()) << declared.name;
    EXPECT_EQ(found->owner, declared.owner) << declared.name;
    EXPECT_EQ(found->position, declared.position) << declared.name;
    EXPECT_EQ(ParametersIn(found->parameters), declared.arguments) << declared.name;
  }
}
