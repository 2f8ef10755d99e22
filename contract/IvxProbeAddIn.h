/*
 * Declares the binary contract through which the host drives the add-in: the interface and class
 * ids, and two abstract interfaces whose methods are reached by their position in a virtual table.
 * Methods return an HRESULT, and many also deliver an int32_t through a leading result pointer, so
 * those calls have two outcomes. Text crosses the boundary as BSTR.
 */
#pragma once
// The add-in interfaces that the host defines and the add-in implements.
#include <cstdint>

#include "platform/Com.h"

// {E6F64157-507A-40CF-9A31-CAC244096F97}
inline constexpr GUID IID_IvxProbeAddIn = {
    0xE6F64157, 0x507A, 0x40CF, {0x9A, 0x31, 0xCA, 0xC2, 0x44, 0x09, 0x6F, 0x97}};
// {09B25B7F-9120-42D2-961F-1A0E1F4A446C}
inline constexpr GUID IID_IvxProbeAddIn2 = {
    0x09B25B7F, 0x9120, 0x42D2, {0x96, 0x1F, 0x1A, 0x0E, 0x1F, 0x4A, 0x44, 0x6C}};
// The add-in's one creatable class. {5BB612DB-48AE-4125-B317-05914BCB7728}
inline constexpr GUID CLSID_vxProbeAddInV7108 = {
    0x5BB612DB, 0x48AE, 0x4125, {0xB3, 0x17, 0x05, 0x91, 0x4B, 0xCB, 0x77, 0x28}};

// The trailing numbers are one-based positions, the first three being IUnknown's: Initialize at 4
// is table index 3. Inserting or reordering a method shifts the later ones away from where the
// host calls them.
struct IvxProbeAddIn : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Initialize(int32_t* result, IUnknown* system, int32_t module) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE ShowDialog(int32_t flag) = 0;                                       // 5
  virtual HRESULT STDMETHODCALLTYPE Terminate() = 0;                                                    // 6
  virtual HRESULT STDMETHODCALLTYPE OpenWindow(int32_t handle) = 0;                                     // 7
  virtual HRESULT STDMETHODCALLTYPE SetInstanceName(BSTR name) = 0;                                     // 8
  // Reserved methods keep their full parameter lists: under stdcall on 32-bit Windows the callee
  // removes the arguments from the stack.
  virtual HRESULT STDMETHODCALLTYPE Reserved1(int32_t* result, int32_t value) = 0;                      // 9
  virtual HRESULT STDMETHODCALLTYPE Reserved2(int32_t* result, int32_t value) = 0;                      // 10
  virtual HRESULT STDMETHODCALLTYPE AddConnection(int32_t* result, int32_t module) = 0;                 // 11
  virtual HRESULT STDMETHODCALLTYPE RemoveConnection(int32_t module) = 0;                               // 12
  virtual HRESULT STDMETHODCALLTYPE Reserved3(int32_t value) = 0;                                       // 13
  virtual HRESULT STDMETHODCALLTYPE SetProperties(int32_t* result, BSTR xml) = 0;                       // 14
  virtual HRESULT STDMETHODCALLTYPE ExecuteCommand(int32_t* result, BSTR name, BSTR argument) = 0;      // 15
  virtual HRESULT STDMETHODCALLTYPE Query(int32_t* result, BSTR name, BSTR* answer) = 0;                // 16
  virtual HRESULT STDMETHODCALLTYPE SaveConfiguration(int32_t* result) = 0;                             // 17
  virtual HRESULT STDMETHODCALLTYPE RestoreConfiguration(int32_t* result, IUnknown* system) = 0;        // 18
};

// Derives from IUnknown, not from IvxProbeAddIn, so the numbering starts again at 4, and a class
// implementing both must choose one base when it converts itself to IUnknown.
struct IvxProbeAddIn2 : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved4(int32_t value) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;               // 5
};
