// Saving an add-in instance into the host's configuration store and restoring it into a
// new one, through the store and through the host's configuration file.
#include "tests/support/AddInFixture.h"

namespace e2e {
namespace {

using sim::HostMethod;

// One expected access to the store. The values are not part of it; the tests check those
// separately.
struct StoreStep {
  HostMethod method;
  const char16_t* name;
};

// The order of these names is part of what is tested, because ExpectSteps compares by position and
// both the save and the restore sequence are built from this array.
constexpr const char16_t* kHandleNames[] = {u"SetupTabHandle",   u"MuxTabHandle",   u"EventsTabHandle",
                                            u"UpdateTabHandle",  u"DebugTabHandle", u"BistDialogHandle",
                                            u"SertDialogHandle", u"ToolHandle"};
constexpr const char16_t* kModuleNames[] = {u"ModuleHandle0", u"ModuleHandle1", u"ModuleHandle2",
                                            u"ModuleHandle3"};

// A full save makes 15 accesses: version and instance name, eight window handles, four module
// handles, and the setup document last.
std::vector<StoreStep> SaveSteps() {
  std::vector<StoreStep> steps = {{HostMethod::SetConfigLong, u"ConfigVersion"},
                                  {HostMethod::SetConfigString, u"AddInInstanceName"}};
  for (const char16_t* name : kHandleNames) steps.push_back({HostMethod::SetConfigLong, name});
  for (const char16_t* name : kModuleNames) steps.push_back({HostMethod::SetConfigLong, name});
  // The document's key is spelled with a hyphen, while the instance name stored under
  // AddInInstanceName is V7108A/B with a slash.
  steps.push_back({HostMethod::SetConfigString, u"V7108A-B"});
  return steps;
}

// Without a usable version the restore skips the instance name and the eight window handles, which
// leaves 1 + 4 + 1 = 6 accesses instead of 15.
std::vector<StoreStep> RestoreSteps(bool withVersion) {
  std::vector<StoreStep> steps = {{HostMethod::GetConfigLong, u"ConfigVersion"}};
  if (withVersion) {
    steps.push_back({HostMethod::GetConfigString, u"AddInInstanceName"});
    // Handles are written with SetConfigLong but read back with GetConfigHandle, so the two
    // sequences differ in method as well as in direction.
    for (const char16_t* name : kHandleNames) steps.push_back({HostMethod::GetConfigHandle, name});
  }
  for (const char16_t* name : kModuleNames) steps.push_back({HostMethod::GetConfigHandle, name});
  steps.push_back({HostMethod::GetConfigString, u"V7108A-B"});
  return steps;
}

void ExpectSteps(const std::vector<sim::ConfigAccess>& accesses, const std::vector<StoreStep>& steps) {
  // A difference in length must end the helper here, or the loop could index past the end of
  // accesses. The assertion leaves this function but not the calling test.
  ASSERT_EQ(accesses.size(), steps.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(accesses[i].method, steps[i].method) << i;
    EXPECT_EQ(accesses[i].name, steps[i].name) << i;
  }
}

class ConfigurationTest : public AddInFixture {
 protected:
  // An instance with module W from Initialize, module X added and scrambling switched on,
  // so that its document differs from a new instance's.
  std::unique_ptr<sim::AddInInstance> ChangedInstance() {
    auto instance = InitializedInstance();
    // The null pointer is passed on, and the calling tests assert on it before they use the
    // instance.
    if (!instance) return instance;
    EXPECT_TRUE(instance->AddConnection(kModuleX).Ok());
    VxString document = instance->Query(u"GetAllSetup").answer;
    const size_t at = document.find(u"<ScrambleMode Mode='1'/>");
    EXPECT_NE(at, VxString::npos);
    // Offset 20 in the searched text is the digit: 13 characters for the tag with its bracket, a
    // space, five for the attribute name and equals sign, and the opening quote at 19. Replacing
    // one character by another keeps the document's length.
    if (at != VxString::npos) document[at + 20] = u'0';
    EXPECT_TRUE(instance->SetProperties(document).Ok());
    return instance;
  }
  const int32_t* Stored(const char16_t* name) const { return host.Configuration().FindLong(u"V7108", name); }
};

TEST_F(ConfigurationTest, SaveStoresEveryNameInOrder) {
  auto instance = ChangedInstance();
  ASSERT_TRUE(instance);
  const VxString document = instance->Query(u"GetAllSetup").answer;
  // Clearing just before the save leaves the record with the save's own accesses, which
  // ExpectSteps needs because it compares from index 0.
  host.Record().Clear();
  const auto saved = instance->SaveConfiguration();
  EXPECT_EQ(saved.hr, S_OK);
  EXPECT_EQ(saved.result, 1);
  ExpectSteps(host.Record().Of<sim::ConfigAccess>(), SaveSteps());

  EXPECT_EQ(*Stored(u"ConfigVersion"), 1);
  EXPECT_EQ(*host.Configuration().FindString(u"V7108", u"AddInInstanceName"), u"V7108A/B");
  EXPECT_EQ(*Stored(u"SetupTabHandle"), instance->WindowHandle(u"Setup"));
  EXPECT_EQ(*Stored(u"MuxTabHandle"), instance->WindowHandle(u"MUX"));
  EXPECT_EQ(*Stored(u"EventsTabHandle"), instance->WindowHandle(u"Events"));
  EXPECT_EQ(*Stored(u"UpdateTabHandle"), instance->WindowHandle(u"Update FPGA"));
  EXPECT_EQ(*Stored(u"BistDialogHandle"), instance->WindowHandle(u"Built-in Self Test"));
  // These names are stored although their value is 0, so the store holds an entry for each handle
  // name that a later restore asks for.
  for (const char16_t* never : {u"DebugTabHandle", u"SertDialogHandle", u"ToolHandle"})
    EXPECT_EQ(*Stored(never), 0);
  // The slots follow the order in which the modules were connected, W by Initialize and then X by
  // AddConnection. Unused slots are written as 0.
  EXPECT_EQ(*Stored(u"ModuleHandle0"), kModuleW);
  EXPECT_EQ(*Stored(u"ModuleHandle1"), kModuleX);
  EXPECT_EQ(*Stored(u"ModuleHandle2"), 0);
  EXPECT_EQ(*Stored(u"ModuleHandle3"), 0);
  EXPECT_EQ(*host.Configuration().FindString(u"V7108", u"V7108A-B"), document);
}

TEST_F(ConfigurationTest, RestoreIntoANewInstanceGivesBackTheSameDocument) {
  VxString document;
  {
    auto saved = ChangedInstance();
    ASSERT_TRUE(saved);
    document = saved->Query(u"GetAllSetup").answer;
    ASSERT_TRUE(saved->SaveConfiguration().Ok());
    // The first instance is terminated here and destroyed at the end of the block, so the restored
    // one can get its state from nowhere but the store.
    saved->Terminate();
  }
  const sim::HostConfigStore before = host.Configuration();
  host.Record().Clear();

  // No Initialize follows: RestoreConfiguration brings the add-in object into being by itself, and
  // the query for the document further down relies on that.
  auto restored = NewInstance();
  ASSERT_TRUE(restored);
  const auto outcome = restored->RestoreConfiguration();
  EXPECT_EQ(outcome.hr, S_OK);
  EXPECT_EQ(outcome.result, 1);
  ExpectSteps(host.Record().Of<sim::ConfigAccess>(), RestoreSteps(true));
  // The name and the window handles come out of the store, so the host is neither asked for a name
  // nor given new windows to register.
  EXPECT_EQ(host.Record().Count(HostMethod::GetInstanceName), 0u);
  EXPECT_EQ(host.Record().Count(HostMethod::RegisterWindow), 0u);
  EXPECT_EQ(restored->Query(u"GetAllSetup").answer, document);

  // Saving the restored instance stores what was restored.
  ASSERT_TRUE(restored->SaveConfiguration().Ok());
  // The entire store is compared with the copy taken before the restore, so a lost handle or a
  // changed name would fail here even though the document matches.
  EXPECT_EQ(host.Configuration(), before);
}

TEST_F(ConfigurationTest, TheHostsConfigurationFileCarriesAnInstanceIntoANewSession) {
  VxString document;
  const std::string path = (folder / "host.cfg").string();
  {
    auto saved = ChangedInstance();
    ASSERT_TRUE(saved);
    document = saved->Query(u"GetAllSetup").answer;
    ASSERT_TRUE(saved->SaveConfiguration().Ok());
    std::string error;
    ASSERT_TRUE(host.Configuration().SaveToFile(path, error)) << error;
  }

  // The second host begins with its own empty store and no modules. It needs the same two module
  // ids, because the saved module handles refer to them.
  sim::EmulatedHost later;
  ASSERT_TRUE(later.AddModule(kModuleW, u"Module W", sim::MakePods(kPodsPerModule, 100)));
  ASSERT_TRUE(later.AddModule(kModuleX, u"Module X", sim::MakePods(kPodsPerModule, 200)));
  std::string error;
  ASSERT_TRUE(later.Configuration().LoadFromFile(path, error)) << error;
  auto restored = later.CreateInstance(*library, u"V7108", error);
  ASSERT_TRUE(restored) << error;
  EXPECT_TRUE(restored->RestoreConfiguration().Ok());
  EXPECT_EQ(restored->Query(u"GetAllSetup").answer, document);
  // The restored module connections label their pods again.
  bool labelledX = false;
  // Nobody calls AddConnection in this session, so a label for module X can come only from the
  // restored module handles.
  for (const auto& labels : later.Record().Of<sim::PodLabels>()) labelledX |= labels.module == kModuleX;
  EXPECT_TRUE(labelledX);
}

TEST_F(ConfigurationTest, RestoreWithoutAVersionKeepsNameAndHandlesEmptyButRestoresTheRest) {
  VxString document;
  {
    auto saved = ChangedInstance();
    ASSERT_TRUE(saved);
    document = saved->Query(u"GetAllSetup").answer;
    ASSERT_TRUE(saved->SaveConfiguration().Ok());
  }
  // The second pass can start from the first one's leftovers because the save at the end of a pass
  // writes ConfigVersion and the other names again.
  for (bool absent : {true, false}) {
    SCOPED_TRACE(absent ? "no ConfigVersion" : "ConfigVersion 0");
    if (absent)
      host.Configuration().Erase(u"V7108", u"ConfigVersion");
    else
      host.Configuration().SetLong(u"V7108", u"ConfigVersion", 0);
    host.Record().Clear();
    auto restored = NewInstance();
    ASSERT_TRUE(restored);
    const auto outcome = restored->RestoreConfiguration();
    EXPECT_EQ(outcome.hr, S_OK);
    // A result of 0 does not mean that nothing was restored: with the version absent the document
    // and the modules still come back, as the checks below show.
    EXPECT_EQ(outcome.result, absent ? 0 : 1) << "the answer includes the version read";
    ExpectSteps(host.Record().Of<sim::ConfigAccess>(), RestoreSteps(false));
    EXPECT_EQ(restored->Query(u"GetAllSetup").answer, document);

    // Saving again is how the test looks inside the restored instance: the empty name and zero
    // handles it writes show that those values were not taken over.
    ASSERT_TRUE(restored->SaveConfiguration().Ok());
    EXPECT_EQ(*host.Configuration().FindString(u"V7108", u"AddInInstanceName"), u"");
    for (const char16_t* name : kHandleNames) EXPECT_EQ(*Stored(name), 0) << TextToUtf8(name);
    EXPECT_EQ(*Stored(u"ModuleHandle0"), kModuleW);
    EXPECT_EQ(*Stored(u"ModuleHandle1"), kModuleX);
    // The save has just overwritten the name with an empty text. Putting it back makes the next
    // pass prove that a name present in the store is ignored when the version is 0.
    host.Configuration().SetString(u"V7108", u"AddInInstanceName", u"V7108A/B");
  }
}

TEST_F(ConfigurationTest, RestoreFromAnEmptyStoreAnswersFalseAndKeepsTheDefaults) {
  VxString fresh;
  {
    auto instance = InitializedInstance(u"other");
    ASSERT_TRUE(instance);
    // The defaults come from an ordinary initialized instance that is never saved, so the store is
    // still empty when the restore below runs.
    fresh = instance->Query(u"GetAllSetup").answer;
  }
  auto restored = NewInstance();
  ASSERT_TRUE(restored);
  const auto outcome = restored->RestoreConfiguration();
  EXPECT_EQ(outcome.hr, S_OK);
  // The false answer goes with S_OK and a working add-in object, which the next query shows by
  // returning the default document.
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(restored->Query(u"GetAllSetup").answer, fresh);
}

TEST_F(ConfigurationTest, SaveAnswersTrueWhenTheHostRefusesEveryStore) {
  auto instance = InitializedInstance();
  ASSERT_TRUE(instance);
  for (sim::Refusal how : {sim::Refusal::Flag, sim::Refusal::Error}) {
    host.Refuse(HostMethod::SetConfigLong, how);
    host.Refuse(HostMethod::SetConfigString, how);
    host.Record().Clear();
    const auto saved = instance->SaveConfiguration();
    EXPECT_EQ(saved.hr, S_OK);
    // A result of 1 therefore does not tell the caller that anything was stored, whether the host
    // refuses by its flag or by an error.
    EXPECT_EQ(saved.result, 1);
    EXPECT_EQ(host.Record().Of<sim::ConfigAccess>().size(), SaveSteps().size())
        << "every store is still tried";
    // No section exists after the refused stores, so not even an empty one was created.
    EXPECT_EQ(host.Configuration().Section(u"V7108"), nullptr);
  }
}

}  // namespace
}  // namespace e2e
