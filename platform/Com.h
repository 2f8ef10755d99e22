#pragma once
// The COM stand-in: the binary contract shared by the host and the add-in.
// Interfaces are structs of pure virtual functions without a virtual destructor, so the
// vtable slots follow declaration order exactly on the Itanium C++ ABI.
#include <cstddef>
#include <cstdint>

// The calling convention of COM methods and entry points: stdcall on 32-bit Windows (the
// callee removes the arguments), the only convention there is elsewhere.
#ifndef STDMETHODCALLTYPE
#if defined(_WIN32) && defined(__i386__)
#define STDMETHODCALLTYPE __attribute__((stdcall))
#else
#define STDMETHODCALLTYPE
#endif
#endif

using HRESULT = int32_t;
using ULONG = uint32_t;
using BSTR = char16_t*;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
// The system's own types have these sizes on every target; the contract keeps to them.
static_assert(sizeof(GUID) == 16 && alignof(GUID) == 4);
static_assert(sizeof(HRESULT) == 4 && sizeof(ULONG) == 4 && sizeof(char16_t) == 2);

bool operator==(const GUID& a, const GUID& b);
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }

using IID = GUID;
using CLSID = GUID;

inline constexpr GUID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr GUID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

struct IUnknown {
  virtual HRESULT STDMETHODCALLTYPE QueryInterface(const GUID& iid, void** out) = 0;
  virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
  virtual ULONG STDMETHODCALLTYPE Release() = 0;
};

struct IClassFactory : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, const GUID& iid, void** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE LockServer(int32_t lock) = 0;
};

// BSTR: on Windows the system's (oleaut32), elsewhere one malloc block holding a uint32_t byte length, the
// UTF-16 characters and a char16_t 0; the BSTR points at the first character.
BSTR SysAllocString(const char16_t* text);
BSTR SysAllocStringLen(const char16_t* text, uint32_t length);
uint32_t SysStringLen(BSTR text);
void SysFreeString(BSTR text);

// The task allocator: ole32 on Windows, malloc elsewhere.
void* CoTaskMemAlloc(size_t size);
void CoTaskMemFree(void* block);

int32_t InterlockedIncrement(int32_t* value);
int32_t InterlockedDecrement(int32_t* value);
