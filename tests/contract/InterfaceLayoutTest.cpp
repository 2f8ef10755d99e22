// The binary contract between host and add-in: every method the two sides call sits in the
// vtable slot of its position (slot N-1 holds position N), and the shared records have the
// layout both sides rely on. The emulated host is compiled from the same headers, so a
// shifted slot would go unnoticed by every end-to-end test; only this check sees it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "contract/IvxProbeAddIn.h"
#include "contract/IvxProbeSystem.h"
#include "platform/Com.h"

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

    VX_SLOT(IvxProbeSystem, GetInstanceName, 5),
    VX_SLOT(IvxProbeSystem, RegisterWindow, 6),
    VX_SLOT(IvxProbeSystem, ShowMessage, 7),
    VX_SLOT(IvxProbeSystem, AskQuestion, 8),
    VX_SLOT(IvxProbeSystem, BeginProgress, 10),
    VX_SLOT(IvxProbeSystem, UpdateProgress, 11),
    VX_SLOT(IvxProbeSystem, EndProgress, 12),
    VX_SLOT(IvxProbeSystem, SetConfigString, 14),
    VX_SLOT(IvxProbeSystem, SetConfigLong, 16),
    VX_SLOT(IvxProbeSystem, GetConfigString, 20),
    VX_SLOT(IvxProbeSystem, GetConfigLong, 21),
    VX_SLOT(IvxProbeSystem, GetConfigHandle, 22),
    VX_SLOT(IvxProbeSystem, RunSystemCommand, 27),
    VX_SLOT(IvxProbeSystem, GetSystemValue, 28),
    VX_SLOT(IvxProbeSystem, ApplyModuleSetup, 36),
    VX_SLOT(IvxProbeSystem, ModuleCommand, 37),
    VX_SLOT(IvxProbeSystem, ModuleQuery, 38),
    VX_SLOT(IvxProbeSystem, GetModulePods, 42),
    VX_SLOT(IvxProbeSystem, QueryPodState, 43),
    VX_SLOT(IvxProbeSystem, AttachPod, 47),
    VX_SLOT(IvxProbeSystem, DetachPod, 48),
    VX_SLOT(IvxProbeSystem, SetPodLabels, 49),
    VX_SLOT(IvxProbeSystem, SelectChip, 58),
    VX_SLOT(IvxProbeSystem, ConfigureI2c, 59),
    VX_SLOT(IvxProbeSystem, I2cWrite, 61),
    VX_SLOT(IvxProbeSystem, I2cRead, 64),
    VX_SLOT(IvxProbeSystem3, SelectEvent, 4),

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

}  // namespace

TEST(InterfaceLayoutTest, EveryMethodSitsAtItsPosition) {
  for (const Slot& slot : kSlots) EXPECT_EQ(slot.actual, slot.position) << slot.method;
}
