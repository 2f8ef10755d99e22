/*
 * Declares the COM identifiers and pure virtual tables through which host and add-in meet across a
 * binary boundary. Declaration order is the contract: IUnknown fills the first three positions,
 * and the trailing numbers count on from there.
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

// Reordering, inserting or deleting a method shifts every later one, and a caller built against
// the old order would then enter the wrong function. The reserved entries therefore have to stay.
// Position 4 is table index 3, right after QueryInterface, AddRef and Release.
struct IvxProbeAddIn : IUnknown {
  virtual HRESULT Initialize(int32_t* result, IUnknown* system, int32_t module) = 0;  // 4
  virtual HRESULT ShowDialog(int32_t flag) = 0;                                       // 5
  virtual HRESULT Terminate() = 0;                                                    // 6
  virtual HRESULT OpenWindow(int32_t handle) = 0;                                     // 7
  virtual HRESULT SetInstanceName(BSTR name) = 0;                                     // 8
  virtual HRESULT Reserved1(int32_t* result, int32_t value) = 0;                      // 9
  virtual HRESULT Reserved2(int32_t* result, int32_t value) = 0;                      // 10
  virtual HRESULT AddConnection(int32_t* result, int32_t module) = 0;                 // 11
  virtual HRESULT RemoveConnection(int32_t module) = 0;                               // 12
  virtual HRESULT Reserved3(int32_t value) = 0;                                       // 13
  virtual HRESULT SetProperties(int32_t* result, BSTR xml) = 0;                       // 14
  virtual HRESULT ExecuteCommand(int32_t* result, BSTR name, BSTR argument) = 0;      // 15
  // The answer travels through `answer` and a separate status through `result`; the HRESULT is a
  // third channel, so the three should not be confused.
  virtual HRESULT Query(int32_t* result, BSTR name, BSTR* answer) = 0;                // 16
  virtual HRESULT SaveConfiguration(int32_t* result) = 0;                             // 17
  virtual HRESULT RestoreConfiguration(int32_t* result, IUnknown* system) = 0;        // 18
};

// Derives from IUnknown, not from IvxProbeAddIn, so numbering restarts at 4. A pointer to one
// interface can't be cast to the other; COM callers go through QueryInterface with the matching
// IID.
struct IvxProbeAddIn2 : IUnknown {
  virtual HRESULT Reserved4(int32_t value) = 0;  // 4
  virtual HRESULT Reserved5() = 0;               // 5
};
