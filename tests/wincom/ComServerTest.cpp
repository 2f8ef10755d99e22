// The add-in as the system's COM runtime meets it: registered as an in-process server,
// created by CoCreateInstance, its methods called by the system in the system's convention,
// and the host's methods likewise, with texts from the system's allocator. The suite runs
// with the heap's warnings on (WINEDEBUG=warn+heap): a text freed by an allocator other than
// the one that made it fails it there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contract/IvxProbeAddIn.h"
#include "contract/IvxProbeSystem.h"
#include "platform/win32/ComRuntime.h"
#include "sim/host/HostRecord.h"
#include "tests/support/SimulatedSystem.h"
#include "tests/wincom/SystemCall.h"

namespace {

using sim_system::kModuleW;
using sim_system::kModuleX;
using wincom::CallThroughSystem;
using wincom::Pointer;
using wincom::SystemString;
using wincom::Word;

// Calls one method through the system and expects the convention kept and S_OK answered.
// (The result's name is one that no argument expression of a caller uses.)
#define EXPECT_SYSTEM_CALL(object, position, ...)                                                       \
  do {                                                                                                  \
    const wincom::SystemCallResult systemCall_ = CallThroughSystem(object, position, __VA_ARGS__);      \
    EXPECT_NE(systemCall_.call, wincom::kBadCallee) << "position " << position << ": wrong convention"; \
    EXPECT_EQ(systemCall_.call, S_OK) << "position " << position;                                       \
    EXPECT_EQ(systemCall_.method, S_OK) << "position " << position;                                     \
  } while (false)

// Copies a text that the called side handed out, then frees it, so the copy has to come first.
// Null reads as an empty text. The caller's pointer is nulled, so the variable can go into the
// next call.
VxString TakeSystemString(char16_t*& text) {
  VxString copy = text ? VxString(text) : VxString();
  wincom::FreeSystemString(text);
  text = nullptr;
  return copy;
}

// Gives each test a simulated system with one add-in instance already created, and the library
// behind it. That instance keeps the library in use, so a test that expects S_OK from CanUnloadNow
// resets it first. The library pointer is borrowed: nothing here deletes it.
class ComServerTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes googletest skip the test body, so the tests use the instance and
  // the library without checking them again.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(system.CreateInstance(error)) << error;
    library = sim_system::PlugIn(error);
    ASSERT_NE(library, nullptr) << error;
  }

  sim_system::SimulatedSystem system;
  const sim::AddInLibrary* library = nullptr;
};

TEST_F(ComServerTest, TheRuntimeCreatesTheClassForEachOfItsInterfaces) {
  for (const GUID* iid : {&IID_IUnknown, &IID_IvxProbeAddIn, &IID_IvxProbeAddIn2}) {
    void* object = nullptr;
    ASSERT_EQ(platform::win32::CreateRegisteredInstance(&CLSID_vxProbeAddInV7108, iid, &object), S_OK);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(library->CanUnloadNow(), S_FALSE);
    static_cast<IUnknown*>(object)->Release();
  }
  // Starts as a non-null value, so the null check below shows that the refused call cleared it.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(platform::win32::CreateRegisteredInstance(&CLSID_vxProbeAddInV7108, &IID_IvxProbeSystem, &object),
            E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  // The last object alive; once it goes, the answer turns from S_FALSE to S_OK.
  system.instance.reset();
  EXPECT_EQ(library->CanUnloadNow(), S_OK);
}

// Locks through one factory pointer and unlocks through another fetched later, as the lock belongs
// to the server. The fixture's instance goes first, because it would hold the server by itself and
// hide the effect.
TEST_F(ComServerTest, TheRuntimesFactoryHoldsTheServerWhileLocked) {
  system.instance.reset();
  void* out = nullptr;
  ASSERT_EQ(platform::win32::GetRegisteredClassObject(&CLSID_vxProbeAddInV7108, &IID_IClassFactory, &out),
            S_OK);
  auto* factory = static_cast<IClassFactory*>(out);
  // Positions count from 1 through the method table: QueryInterface, AddRef and Release take 1 to
  // 3, so a class factory's CreateInstance is 4 and its LockServer 5.
  EXPECT_SYSTEM_CALL(factory, 5, {Word(1)});  // LockServer
  factory->Release();
  // The instance is gone and the factory released, so the lock alone has to give this S_FALSE.
  EXPECT_EQ(library->CanUnloadNow(), S_FALSE);
  ASSERT_EQ(platform::win32::GetRegisteredClassObject(&CLSID_vxProbeAddInV7108, &IID_IClassFactory, &out),
            S_OK);
  factory = static_cast<IClassFactory*>(out);
  EXPECT_SYSTEM_CALL(factory, 5, {Word(0)});
  void* object = nullptr;
  EXPECT_SYSTEM_CALL(factory, 4, {Pointer(nullptr), Pointer(&IID_IvxProbeAddIn), Pointer(&object)});
  ASSERT_NE(object, nullptr);
  static_cast<IUnknown*>(object)->Release();
  factory->Release();
  EXPECT_EQ(library->CanUnloadNow(), S_OK);
  EXPECT_EQ(library->RegisterServer(), E_FAIL);
  EXPECT_EQ(library->UnregisterServer(), E_FAIL);
}

// Every method of IUnknown, IvxProbeAddIn and IvxProbeAddIn2, as the host calls them.
TEST_F(ComServerTest, TheSystemCallsEveryAddInMethodInItsConvention) {
  IvxProbeAddIn* addIn = system.instance->AddIn();
  // Methods that answer a flag write it through their first argument. It is set to -1 before each
  // such call, a value no check expects, so that an answer left by an earlier call cannot pass for
  // a new one.
  int32_t result = -1;
  EXPECT_SYSTEM_CALL(addIn, 4,
                     {Pointer(&result), Pointer(system.instance->System().Identity()), Word(kModuleW)});
  EXPECT_EQ(result, 1);
  EXPECT_SYSTEM_CALL(addIn, 5, {Word(1)});  // ShowDialog, the window suppressed
  EXPECT_SYSTEM_CALL(addIn, 7, {Word(0)});  // OpenWindow of no window
  EXPECT_SYSTEM_CALL(addIn, 8, {Pointer(SystemString(u"Probe A"))});
  for (int position : {9, 10}) {  // Reserved1, Reserved2
    result = -1;
    EXPECT_SYSTEM_CALL(addIn, position, {Pointer(&result), Word(7)});
    EXPECT_EQ(result, 0) << position;
  }
  result = -1;
  EXPECT_SYSTEM_CALL(addIn, 11, {Pointer(&result), Word(kModuleX)});
  EXPECT_EQ(result, 1);
  EXPECT_SYSTEM_CALL(addIn, 12, {Word(kModuleX)});
  EXPECT_SYSTEM_CALL(addIn, 13, {Word(0)});

  char16_t* answer = nullptr;
  result = -1;
  EXPECT_SYSTEM_CALL(addIn, 16,
                     {Pointer(&result), Pointer(SystemString(u"GetProperties")), Pointer(&answer)});
  ASSERT_EQ(result, 1);
  ASSERT_NE(answer, nullptr);
  // Copied before the text is freed, since position 14 gets it back below to show that the add-in
  // accepts its own answer.
  const VxString properties(answer);
  // The stored length counts bytes without the terminator: 10 characters give 20. The copy stops
  // at the first null character, so equal sizes also rule out one inside the text.
  EXPECT_EQ(wincom::SystemStringBytes(answer), properties.size() * sizeof(char16_t));
  TakeSystemString(answer);
  result = -1;
  EXPECT_SYSTEM_CALL(addIn, 14, {Pointer(&result), Pointer(SystemString(properties.c_str()))});
  EXPECT_EQ(result, 1);
  result = -1;
  EXPECT_SYSTEM_CALL(addIn, 15,
                     {Pointer(&result), Pointer(SystemString(u"FindProbe")), Pointer(SystemString(u""))});
  EXPECT_EQ(result, 1);
  result = -1;
  EXPECT_SYSTEM_CALL(addIn, 17, {Pointer(&result)});
  EXPECT_EQ(result, 1);

  // The second interface has a method table of its own, so its methods start again at 4, after the
  // three of IUnknown.
  void* second = nullptr;
  EXPECT_SYSTEM_CALL(addIn, 1, {Pointer(&IID_IvxProbeAddIn2), Pointer(&second)});
  ASSERT_NE(second, nullptr);
  EXPECT_SYSTEM_CALL(second, 4, {Word(0)});  // Reserved4
  EXPECT_SYSTEM_CALL(second, 5, {});         // Reserved5
  // AddRef and Release answer the new count, not S_OK, so the macro does not fit them. The count
  // is 2 after the query, 3 here, 2 after position 3, and 1 after the plain Release, which leaves
  // the host's own reference.
  const wincom::SystemCallResult added = CallThroughSystem(second, 2, {});
  EXPECT_EQ(added.call, S_OK);
  EXPECT_EQ(added.method, 3);  // the host's, the query's and this one
  const wincom::SystemCallResult released = CallThroughSystem(second, 3, {});
  EXPECT_EQ(released.call, S_OK);
  EXPECT_EQ(released.method, 2);
  static_cast<IUnknown*>(second)->Release();

  EXPECT_SYSTEM_CALL(addIn, 6, {});  // Terminate
  EXPECT_TRUE(system.host.Record().Violations().empty());
}

// Saves and ends one instance, then restores a second one made in the same simulated system. The
// test calls position 18 on it with no Initialize before; unlike position 4, it takes no module.
TEST_F(ComServerTest, TheSystemRestoresASavedInstance) {
  ASSERT_TRUE(system.instance->Initialize(kModuleW).Ok());
  ASSERT_TRUE(system.instance->SaveConfiguration().Ok());
  ASSERT_EQ(system.instance->Terminate(), S_OK);
  system.instance.reset();
  std::string error;
  ASSERT_TRUE(system.CreateInstance(error)) << error;
  int32_t result = -1;
  EXPECT_SYSTEM_CALL(system.instance->AddIn(), 18,
                     {Pointer(&result), Pointer(system.instance->System().Identity())});
  EXPECT_EQ(result, 1);
}

// Every host method the add-in calls, called by the system on the host's object: the host's
// side of the contract keeps the convention too, and takes its input texts from the system.
TEST_F(ComServerTest, TheSystemCallsEveryHostMethodInItsConvention) {
  sim::ProbeSystemObject* host = system.host.NewSystemObject(u"Convention");
  void* object = host->Identity();
  int32_t result = -1;
  char16_t* text = nullptr;
  int32_t word = 0;
  // Wraps the calls whose first argument is the answer flag: it puts the address of result ahead
  // of the given arguments, so a list of three is sent as four. With result reset to -1, a method
  // that returns S_OK without writing its flag fails the caller's check for 1.
  auto flagged = [&](int position, std::vector<wincom::SystemArgument> arguments) {
    result = -1;
    arguments.insert(arguments.begin(), Pointer(&result));
    EXPECT_SYSTEM_CALL(object, position, arguments);
    return result;
  };

  EXPECT_EQ(flagged(5, {Pointer(SystemString(u"Default")), Pointer(&text)}), 1);
  TakeSystemString(text);
  word = 0;
  EXPECT_EQ(flagged(6, {Pointer(SystemString(u"Setup")), Pointer(&word)}), 1);
  EXPECT_EQ(word, host->WindowHandle(u"Setup"));
  // The end of the test looks for this severity and text again, and needs them to be the last
  // message recorded.
  EXPECT_EQ(flagged(7, {Word(3), Word(0), Pointer(SystemString(u"through the system"))}), 1);
  word = 2;
  EXPECT_EQ(flagged(8, {Pointer(&word), Pointer(SystemString(u"Go on?")), Word(0)}), 1);
  EXPECT_EQ(flagged(10, {Word(0), Pointer(SystemString(u"Working")), Word(0), Word(10)}), 1);
  EXPECT_EQ(flagged(11, {Pointer(&word), Pointer(SystemString(u"Working")), Word(5)}), 1);
  EXPECT_EQ(flagged(12, {Pointer(&word)}), 1);
  // Positions 14 and 16 store a text and a number that 20, 21 and 22 read back, so these two calls
  // have to stay ahead of those.
  EXPECT_EQ(flagged(14, {Pointer(SystemString(u"Name")), Pointer(SystemString(u"Text"))}), 1);
  EXPECT_EQ(flagged(16, {Pointer(SystemString(u"Number")), Word(7)}), 1);
  EXPECT_EQ(flagged(20, {Pointer(SystemString(u"Name")), Pointer(&text)}), 1);
  EXPECT_EQ(TakeSystemString(text), u"Text");
  word = 0;
  EXPECT_EQ(flagged(21, {Pointer(SystemString(u"Number")), Pointer(&word)}), 1);
  EXPECT_EQ(word, 7);
  // Cleared so that the 7 read by position 21 cannot pass for an answer from 22.
  word = 0;
  EXPECT_EQ(flagged(22, {Pointer(SystemString(u"Number")), Pointer(&word)}), 1);
  EXPECT_EQ(word, 7);
  EXPECT_EQ(flagged(27, {Pointer(SystemString(u"DisplayHelp")), Pointer(SystemString(u"help.chm::/a.htm"))}),
            1);
  EXPECT_EQ(flagged(28, {Pointer(SystemString(u"InstrumentType")), Pointer(&text)}), 1);
  EXPECT_EQ(TakeSystemString(text), u"LogicAnalyzer");
  EXPECT_EQ(flagged(36, {Word(kModuleW), Pointer(SystemString(u"<Setup/>"))}), 1);
  EXPECT_EQ(
      flagged(37, {Word(kModuleW), Pointer(SystemString(u"SetProbeDelay")), Pointer(SystemString(u"0"))}), 1);
  EXPECT_EQ(flagged(38, {Word(kModuleW), Pointer(SystemString(u"GetName")), Pointer(&text)}), 1);
  EXPECT_FALSE(TakeSystemString(text).empty());

  int32_t count = 0;
  PodRecord* pods = nullptr;
  EXPECT_EQ(flagged(42, {Word(kModuleW), Pointer(&count), Pointer(&pods)}), 1);
  ASSERT_GT(count, 0);
  ASSERT_NE(pods, nullptr);
  // Read out while the array still exists; the calls below name this pod after the array is freed.
  const int32_t pod = pods[0].words[1];
  // The caller frees both the texts and the array. The texts go first, as their pointers are
  // stored in the array.
  for (int32_t i = 0; i < count; ++i) wincom::FreeSystemString(pods[i].text);
  wincom::FreeSystemBlock(pods);
  EXPECT_EQ(flagged(43, {Word(kModuleW), Word(pod), Pointer(&word)}), 1);
  EXPECT_EQ(flagged(47, {Word(kModuleW), Word(pod)}), 1);
  EXPECT_EQ(flagged(48, {Word(kModuleW), Word(pod)}), 1);
  EXPECT_EQ(flagged(49, {Word(kModuleW), Word(pod), Pointer(SystemString(u"1")), Pointer(SystemString(u"2")),
                         Pointer(SystemString(u"3")), Pointer(SystemString(u"4"))}),
            1);
  EXPECT_EQ(flagged(58, {Word(kModuleW), Word(0)}), 1);
  EXPECT_EQ(flagged(59, {Word(kModuleW), Word(24), Word(1)}), 1);
  uint8_t pointerWrite[] = {0};
  count = 1;
  EXPECT_EQ(flagged(61, {Word(kModuleW), Word(16), Pointer(&count), Pointer(pointerWrite)}), 1);
  uint8_t type[1] = {0};
  // The count goes in by address, so it is set again instead of relying on what the write left
  // there.
  count = 1;
  EXPECT_EQ(flagged(64, {Word(kModuleW), Word(16), Pointer(&count), Pointer(type)}), 1);
  EXPECT_EQ(type[0], 2);  // the probe's type register, behind the pointer just written

  void* third = nullptr;
  ASSERT_EQ(host->QueryInterface(IID_IvxProbeSystem3, &third), S_OK);
  // SelectEvent: the caller keeps and frees its request texts.
  std::vector<char16_t*> request = {SystemString(u"InfiniBand"), SystemString(u""), SystemString(u"current"),
                                    SystemString(u"state")};
  // Both start null, so the frees below get null, not a stray address, if the cancelled selection
  // sets neither.
  char16_t* eventText = nullptr;
  char16_t* patternText = nullptr;
  // Called without the macro, which demands S_OK from the method as well; here only the call
  // itself has to succeed.
  const wincom::SystemCallResult selected = CallThroughSystem(
      third, 4,
      {Pointer(&result), Pointer(request[0]), Pointer(request[1]), Pointer(request[2]), Pointer(request[3]),
       Word(24), Pointer(&word), Pointer(&eventText), Pointer(&patternText)});
  EXPECT_EQ(selected.call, S_OK);  // the default selection is a cancelled one: E_FAIL
  for (char16_t* text : request) wincom::FreeSystemString(text);
  wincom::FreeSystemString(eventText);
  wincom::FreeSystemString(patternText);
  static_cast<IUnknown*>(third)->Release();

  const std::vector<sim::Message> messages = system.host.Record().Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().severity, 3);
  EXPECT_EQ(messages.back().text, u"through the system");
  EXPECT_TRUE(system.host.Record().Violations().empty());
  host->Release();
}

}  // namespace
