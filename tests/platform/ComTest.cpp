#include <gtest/gtest.h>

#include <cstring>

#include "platform/Com.h"

TEST(Bstr, MemoryLayoutIsLengthPrefixCharactersAndTerminator) {
  BSTR text = SysAllocString(u"Ab\u00e9");
  ASSERT_NE(text, nullptr);
  const auto* block = reinterpret_cast<const unsigned char*>(text) - 4;
  const unsigned char expected[] = {6, 0, 0, 0, 'A', 0, 'b', 0, 0xE9, 0, 0, 0};
  EXPECT_EQ(std::memcmp(block, expected, sizeof expected), 0);
  EXPECT_EQ(SysStringLen(text), 3u);
  SysFreeString(text);
}

TEST(Bstr, AllocStringLenKeepsEmbeddedZerosAndZeroFillsWithoutSource) {
  const char16_t source[] = {u'a', 0, u'b'};
  BSTR text = SysAllocStringLen(source, 3);
  EXPECT_EQ(SysStringLen(text), 3u);
  EXPECT_EQ(text[1], 0);
  EXPECT_EQ(text[2], u'b');
  EXPECT_EQ(text[3], 0);
  SysFreeString(text);

  BSTR blank = SysAllocStringLen(nullptr, 2);
  EXPECT_EQ(SysStringLen(blank), 2u);
  EXPECT_EQ(blank[0], 0);
  EXPECT_EQ(blank[2], 0);
  SysFreeString(blank);
}

TEST(Bstr, NullIsAllowedEverywhere) {
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
  BSTR empty = SysAllocString(u"");
  EXPECT_EQ(SysStringLen(empty), 0u);
  EXPECT_EQ(empty[0], 0);
  SysFreeString(empty);
}

TEST(Guid, ComparesEveryField) {
  GUID a = {0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};
  GUID b = a;
  EXPECT_TRUE(a == b);
  b.Data4[7] = 9;
  EXPECT_TRUE(a != b);
  b = a;
  b.Data3 = 0;
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(IID_IUnknown == IID_IClassFactory);
  EXPECT_EQ(IID_IUnknown.Data4[0], 0xC0);
  EXPECT_EQ(IID_IClassFactory.Data1, 1u);
}

TEST(Interlocked, ReturnsTheNewValue) {
  int32_t count = 0;
  EXPECT_EQ(InterlockedIncrement(&count), 1);
  EXPECT_EQ(InterlockedIncrement(&count), 2);
  EXPECT_EQ(InterlockedDecrement(&count), 1);
  EXPECT_EQ(InterlockedDecrement(&count), 0);
  EXPECT_EQ(InterlockedDecrement(&count), -1);
}

TEST(TaskAllocator, AllocatesAndFrees) {
  void* block = CoTaskMemAlloc(64);
  ASSERT_NE(block, nullptr);
  std::memset(block, 0xAB, 64);
  CoTaskMemFree(block);
  CoTaskMemFree(nullptr);
}

TEST(ResultCodes, HaveThePlatformValues) {
  EXPECT_EQ(static_cast<uint32_t>(E_FAIL), 0x80004005u);
  EXPECT_EQ(static_cast<uint32_t>(E_POINTER), 0x80004003u);
  EXPECT_EQ(static_cast<uint32_t>(E_NOINTERFACE), 0x80004002u);
  EXPECT_EQ(static_cast<uint32_t>(E_OUTOFMEMORY), 0x8007000Eu);
  EXPECT_EQ(static_cast<uint32_t>(CLASS_E_NOAGGREGATION), 0x80040110u);
  EXPECT_EQ(static_cast<uint32_t>(CLASS_E_CLASSNOTAVAILABLE), 0x80040111u);
  EXPECT_TRUE(SUCCEEDED(S_FALSE));
  EXPECT_TRUE(FAILED(E_FAIL));
}
