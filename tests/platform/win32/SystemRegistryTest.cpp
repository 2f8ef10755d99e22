// The registry twin against the system registry of the Wine prefix. Each test maps
// HKEY_CLASSES_ROOT and HKEY_LOCAL_MACHINE onto a scratch key of its own under
// HKEY_CURRENT_USER, so that no test reads or writes the prefix's real classes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/Registry.h"

namespace {

using platform::RegistryRoot;

// Keeps both mapped keys open for the whole test, so that Put writes through the handles while the
// code under test reaches the same keys through the predefined roots. The mapping holds for the
// whole process and must be undone after the test.
class SystemRegistryTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart and the counter keeps the tests of one run apart.
    scratch_ =
        L"Software\\vx-test-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++counter_);
    ASSERT_EQ(Create(HKEY_CURRENT_USER, scratch_ + L"\\classes", classes_), ERROR_SUCCESS);
    ASSERT_EQ(Create(HKEY_CURRENT_USER, scratch_ + L"\\machine", machine_), ERROR_SUCCESS);
    // The mapping needs an open key, so both scratch keys are created first, under a root that is
    // not mapped.
    ASSERT_EQ(::RegOverridePredefKey(HKEY_CLASSES_ROOT, classes_), ERROR_SUCCESS);
    ASSERT_EQ(::RegOverridePredefKey(HKEY_LOCAL_MACHINE, machine_), ERROR_SUCCESS);
  }

  // Passing nullptr restores the real roots. That comes first, so the roots no longer point at the
  // scratch keys when these are closed and deleted.
  void TearDown() override {
    ::RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    ::RegCloseKey(classes_);
    ::RegCloseKey(machine_);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, scratch_.c_str());
  }

  static LONG Create(HKEY root, const std::wstring& path, HKEY& key) {
    return ::RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  }

  // Writes a value below the mapped root; an empty name is the default value.
  static void Put(HKEY mapped, const std::wstring& path, const wchar_t* name, DWORD type, const void* data,
                  DWORD bytes) {
    HKEY key;
    // A failed assertion leaves only this helper; the calling test is marked as failed but runs
    // on.
    ASSERT_EQ(Create(mapped, path, key), ERROR_SUCCESS);
    ASSERT_EQ(::RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), bytes), ERROR_SUCCESS);
    ::RegCloseKey(key);
  }

  static void PutText(HKEY mapped, const std::wstring& path, const wchar_t* name, const std::wstring& text) {
    // The size is in bytes and includes the closing zero: "V7108 probe" has 11 characters, so (11
    // + 1) * 2 = 24 bytes.
    Put(mapped, path, name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }

  HKEY classes_ = nullptr;
  HKEY machine_ = nullptr;
  std::wstring scratch_;
  static inline int counter_ = 0;
};

TEST_F(SystemRegistryTest, ReadsTheDefaultValueOfAClassKey) {
  PutText(classes_, L"CLSID\\{5BB612DB-48AE-4125-B317-05914BCB7728}", nullptr, L"V7108 probe");
  VxString value;
  ASSERT_TRUE(platform::ReadRegistryString(RegistryRoot::ClassesRoot,
                                           u"CLSID\\{5BB612DB-48AE-4125-B317-05914BCB7728}", u"", value));
  EXPECT_EQ(value, u"V7108 probe");
}

TEST_F(SystemRegistryTest, ReadsANamedValueOfTheMachineRootAndNotOfTheOther) {
  PutText(machine_, L"SOFTWARE\\Corvane Technologies\\Logic Analyzer\\1.0\\Locations", L"AddIns",
          L"C:\\Program Files\\LA\\AddIns\\\u00e9t\u00e9");
  VxString value;
  // Key and value names are given in lower case here, because the registry ignores case in names.
  ASSERT_TRUE(platform::ReadRegistryString(RegistryRoot::LocalMachine,
                                           u"software\\corvane technologies\\logic analyzer\\1.0\\locations",
                                           u"addins", value));
  EXPECT_EQ(value, u"C:\\Program Files\\LA\\AddIns\\\u00e9t\u00e9");
  EXPECT_FALSE(platform::ReadRegistryString(RegistryRoot::ClassesRoot,
                                            u"SOFTWARE\\Corvane Technologies\\Logic Analyzer\\1.0\\Locations",
                                            u"AddIns", value));
}

TEST_F(SystemRegistryTest, MissingKeyValueOrWrongTypeLeavesTheTextUnchanged) {
  const DWORD number = 7;
  // The value exists but is no string, which sets this case apart from the absent one.
  Put(classes_, L"K", L"Number", REG_DWORD, &number, sizeof number);
  VxString value = u"unchanged";
  EXPECT_FALSE(platform::ReadRegistryString(RegistryRoot::ClassesRoot, u"NoSuchKey", u"", value));
  EXPECT_FALSE(platform::ReadRegistryString(RegistryRoot::ClassesRoot, u"K", u"Absent", value));
  EXPECT_FALSE(platform::ReadRegistryString(RegistryRoot::ClassesRoot, u"K", u"Number", value));
  EXPECT_EQ(value, u"unchanged");
}

TEST_F(SystemRegistryTest, ReadsLongValuesWholeAndStopsAtTheFirstZero) {
  // With its closing zero the text takes 602 bytes, more than a buffer of 256 wide characters
  // holds.
  const std::wstring longText(300, L'x');
  PutText(classes_, L"K", L"Long", longText);
  const wchar_t unterminated[] = {L'a', L'b'};
  // The registry stores the 4 bytes as given, without a closing zero, so the reader has to take
  // the end from the stored size.
  Put(classes_, L"K", L"Bare", REG_SZ, unterminated, sizeof unterminated);
  const wchar_t two[] = L"first\0second";
  // sizeof covers the inner zero and the closing one, 26 bytes in all, so "second" really is
  // stored and the reader has to stop before it.
  Put(classes_, L"K", L"Two", REG_SZ, two, sizeof two);
  VxString value;
  ASSERT_TRUE(platform::ReadRegistryString(RegistryRoot::ClassesRoot, u"K", u"Long", value));
  EXPECT_EQ(value, VxString(300, u'x'));
  ASSERT_TRUE(platform::ReadRegistryString(RegistryRoot::ClassesRoot, u"K", u"Bare", value));
  EXPECT_EQ(value, u"ab");
  ASSERT_TRUE(platform::ReadRegistryString(RegistryRoot::ClassesRoot, u"K", u"Two", value));
  EXPECT_EQ(value, u"first");
}

}  // namespace
