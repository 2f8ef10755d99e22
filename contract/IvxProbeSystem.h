/*
 * Describes the host's side of the COM boundary: three separate interfaces, each rooted in
 * IUnknown and each with its own identifier, plus one record passed by array. Calls are dispatched
 * purely by table position, so the declarations have to match the host's layout even where a
 * method goes uncalled. Most data comes back through pointer parameters beside the HRESULT.
 */
#pragma once
// The host application's interfaces, as the add-in calls them. Slot N-1 holds position N;
// positions the add-in never calls are parameterless placeholders that keep the slots.
#include <cstdint>

#include "platform/Com.h"

// {869EB486-20AA-4E06-A0F5-FF3ACD4D6A35}
inline constexpr GUID IID_IvxProbeSystem = {
    0x869EB486, 0x20AA, 0x4E06, {0xA0, 0xF5, 0xFF, 0x3A, 0xCD, 0x4D, 0x6A, 0x35}};
// {E6F19FBB-E1E1-4FA1-A9E3-E81AA48F833B}
inline constexpr GUID IID_IvxProbeSystem2 = {
    0xE6F19FBB, 0xE1E1, 0x4FA1, {0xA9, 0xE3, 0xE8, 0x1A, 0xA4, 0x8F, 0x83, 0x3B}};
// {B16ABBD8-05D7-4060-BB82-9A64264D7B73}
inline constexpr GUID IID_IvxProbeSystem3 = {
    0xB16ABBD8, 0x05D7, 0x4060, {0xBB, 0x82, 0x9A, 0x64, 0x26, 0x4D, 0x7B, 0x73}};

// One pod of an analyzer module as the host lists it; words[1] is the pod id.
struct PodRecord {
  // The host fills these records, so field order and sizes are fixed. With 8-byte pointers the
  // words take bytes 0 to 15, the flag 16 to 19, and the text pointer starts at 24 after padding,
  // giving a stride of 32.
  int32_t words[4];
  int32_t flag;  // 1 = set
  BSTR text;
};

// Replacing a placeholder with a real signature is fine as long as it keeps its place; adding or
// removing a line moves all the methods below it. The last method, position 64, sits at index 63,
// which is byte 504 of the table with 8-byte pointers.
struct IvxProbeSystem : IUnknown {
  virtual HRESULT Unused4() = 0;
  virtual HRESULT GetInstanceName(int32_t* result, BSTR defaultName, BSTR* name) = 0;           // 5
  virtual HRESULT RegisterWindow(int32_t* result, BSTR title, int32_t* handle) = 0;             // 6
  virtual HRESULT ShowMessage(int32_t* result, int32_t severity, int32_t zero, BSTR text) = 0;  // 7
  // The user's reply arrives in `answer`, apart from the call's own status in `result`.
  virtual HRESULT AskQuestion(int32_t* result, int32_t* answer, BSTR text, int32_t zero) = 0;   // 8
  virtual HRESULT Unused9() = 0;
  virtual HRESULT BeginProgress(int32_t* result, int32_t cancelable, BSTR text, int32_t minimum,
                                int32_t maximum) = 0;                                                 // 10
  // Both this call and EndProgress return a cancel value by pointer, so a cancellation can be seen
  // during the work and once more when it closes.
  virtual HRESULT UpdateProgress(int32_t* result, int32_t* cancel, BSTR text, int32_t position) = 0;  // 11
  virtual HRESULT EndProgress(int32_t* result, int32_t* cancel) = 0;                                  // 12
  virtual HRESULT Unused13() = 0;
  virtual HRESULT SetConfigString(int32_t* result, BSTR name, BSTR text) = 0;  // 14
  virtual HRESULT Unused15() = 0;
  virtual HRESULT SetConfigLong(int32_t* result, BSTR name, int32_t value) = 0;  // 16
  virtual HRESULT Unused17() = 0;
  virtual HRESULT Unused18() = 0;
  virtual HRESULT Unused19() = 0;
  virtual HRESULT GetConfigString(int32_t* result, BSTR name, BSTR* text) = 0;      // 20
  // GetConfigLong and GetConfigHandle have identical signatures, so swapping their declarations
  // would still compile but send each call to the other's slot. AttachPod and DetachPod carry the
  // same risk.
  virtual HRESULT GetConfigLong(int32_t* result, BSTR name, int32_t* value) = 0;    // 21
  virtual HRESULT GetConfigHandle(int32_t* result, BSTR name, int32_t* value) = 0;  // 22
  virtual HRESULT Unused23() = 0;
  virtual HRESULT Unused24() = 0;
  virtual HRESULT Unused25() = 0;
  virtual HRESULT Unused26() = 0;
  virtual HRESULT RunSystemCommand(int32_t* result, BSTR name, BSTR argument) = 0;  // 27
  virtual HRESULT GetSystemValue(int32_t* result, BSTR name, BSTR* text) = 0;       // 28
  virtual HRESULT Unused29() = 0;
  virtual HRESULT Unused30() = 0;
  virtual HRESULT Unused31() = 0;
  virtual HRESULT Unused32() = 0;
  virtual HRESULT Unused33() = 0;
  virtual HRESULT Unused34() = 0;
  virtual HRESULT Unused35() = 0;
  virtual HRESULT ApplyModuleSetup(int32_t* result, int32_t module, BSTR xml) = 0;               // 36
  virtual HRESULT ModuleCommand(int32_t* result, int32_t module, BSTR name, BSTR argument) = 0;  // 37
  virtual HRESULT ModuleQuery(int32_t* result, int32_t module, BSTR name, BSTR* text) = 0;       // 38
  virtual HRESULT Unused39() = 0;
  virtual HRESULT Unused40() = 0;
  virtual HRESULT Unused41() = 0;
  // The double pointer lets the host hand over the address of its record array; `count` tells how
  // many PodRecord entries may be read from it.
  virtual HRESULT GetModulePods(int32_t* result, int32_t module, int32_t* count,
                                PodRecord** array) = 0;                                            // 42
  virtual HRESULT QueryPodState(int32_t* result, int32_t module, int32_t pod, int32_t* word) = 0;  // 43
  virtual HRESULT Unused44() = 0;
  virtual HRESULT Unused45() = 0;
  virtual HRESULT Unused46() = 0;
  virtual HRESULT AttachPod(int32_t* result, int32_t module, int32_t pod) = 0;  // 47
  virtual HRESULT DetachPod(int32_t* result, int32_t module, int32_t pod) = 0;  // 48
  virtual HRESULT SetPodLabels(int32_t* result, int32_t module, int32_t pod, BSTR label1, BSTR label2,
                               BSTR label3, BSTR label4) = 0;  // 49
  virtual HRESULT Unused50() = 0;
  virtual HRESULT Unused51() = 0;
  virtual HRESULT Unused52() = 0;
  virtual HRESULT Unused53() = 0;
  virtual HRESULT Unused54() = 0;
  virtual HRESULT Unused55() = 0;
  virtual HRESULT Unused56() = 0;
  virtual HRESULT Unused57() = 0;
  virtual HRESULT SelectChip(int32_t* result, int32_t module, int32_t chip) = 0;                        // 58
  virtual HRESULT ConfigureI2c(int32_t* result, int32_t module, int32_t parameter, int32_t value) = 0;  // 59
  virtual HRESULT Unused60() = 0;
  // The byte count goes by pointer here and in I2cRead, so the caller needs a variable rather than
  // a constant and shouldn't assume it is unchanged after the call.
  virtual HRESULT I2cWrite(int32_t* result, int32_t module, int32_t address, int32_t* count,
                           uint8_t* bytes) = 0;  // 61
  virtual HRESULT Unused62() = 0;
  virtual HRESULT Unused63() = 0;
  virtual HRESULT I2cRead(int32_t* result, int32_t module, int32_t address, int32_t* count,
                          uint8_t* buffer) = 0;  // 64
};

// Held when the host offers it; the add-in calls none of its methods.
struct IvxProbeSystem2 : IUnknown {};

// Numbering begins again at 4 because this interface extends IUnknown directly, not
// IvxProbeSystem. It has to be obtained as an interface of its own. The first four strings are
// inputs; the choice comes back through `answer` and the two string pointers.
struct IvxProbeSystem3 : IUnknown {
  virtual HRESULT SelectEvent(int32_t* result, BSTR protocol, BSTR empty, BSTR current, BSTR editorState,
                              int32_t kind, int32_t* answer, BSTR* eventText, BSTR* patternText) = 0;  // 4
};
