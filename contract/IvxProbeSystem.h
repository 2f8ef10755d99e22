/*
 * Describes the host's side of the boundary as tables of virtual methods and one record that the
 * host fills in memory. The add-in reaches the interfaces by their ids and calls them by position,
 * so declaration order, parameter types and record layout are all part of the binary contract.
 * Calls report through an HRESULT and through the int32_t behind result; further answers come back
 * through the pointer parameters. Modules are addressed by an int32_t passed right after result.
 */
#pragma once
// The host application's interfaces, as the add-in calls them. Slot N-1 holds position N;
// positions the add-in never calls are parameterless placeholders that keep the slots.
#include <cstddef>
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
  // Bytes 0 to 15; the pod id, words[1], is at offset 4.
  int32_t words[4];
  // Occupies bytes 16 to 19. With 8-byte pointers, 4 bytes of padding follow before text.
  int32_t flag;  // 1 = set
  BSTR text;
};
// The host lays it out with its own pointer size: 24 bytes on 32-bit Windows (the host's
// bitness), 32 where pointers take 8 bytes and the text is aligned to them.
static_assert(offsetof(PodRecord, flag) == 16);
// With 4-byte pointers text starts at 16 + 4 = 20 and the record ends at 24; with 8-byte ones text
// moves to 24 and the end to 32. A mismatch would make a walk over the host's array misread every
// record after the first, so it stops the build.
static_assert(sizeof(void*) == 4 ? sizeof(PodRecord) == 24 && offsetof(PodRecord, text) == 20
                                 : sizeof(PodRecord) == 32 && offsetof(PodRecord, text) == 24);

// The position gives the place in the table: I2cRead at 64 is index 63, byte offset 252 with
// 4-byte pointers and 504 with 8-byte ones. Deleting a single placeholder would move each later
// call to the wrong host method.
struct IvxProbeSystem : IUnknown {
  // A placeholder holds only its slot. Before one is called it needs its real parameter list,
  // since stdcall on 32-bit Windows has the callee remove the arguments.
  virtual HRESULT STDMETHODCALLTYPE Unused4() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetInstanceName(int32_t* result, BSTR defaultName, BSTR* name) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE RegisterWindow(int32_t* result, BSTR title, int32_t* handle) = 0;    // 6
  // severity and zero are both int32_t, so swapping them compiles without an error.
  virtual HRESULT STDMETHODCALLTYPE ShowMessage(int32_t* result, int32_t severity, int32_t zero,
                                                BSTR text) = 0;  // 7
  // Here the output pointer answer precedes the text, unlike in GetConfigString, where the output
  // comes last.
  virtual HRESULT STDMETHODCALLTYPE AskQuestion(int32_t* result, int32_t* answer, BSTR text,
                                                int32_t zero) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE Unused9() = 0;
  // The range is given once, here; UpdateProgress then passes only a position and the text.
  virtual HRESULT STDMETHODCALLTYPE BeginProgress(int32_t* result, int32_t cancelable, BSTR text,
                                                  int32_t minimum,
                                                  int32_t maximum) = 0;  // 10
  // cancel is an output separate from result, so a cancellation can be told apart from a call that
  // failed.
  virtual HRESULT STDMETHODCALLTYPE UpdateProgress(int32_t* result, int32_t* cancel, BSTR text,
                                                   int32_t position) = 0;               // 11
  virtual HRESULT STDMETHODCALLTYPE EndProgress(int32_t* result, int32_t* cancel) = 0;  // 12
  virtual HRESULT STDMETHODCALLTYPE Unused13() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetConfigString(int32_t* result, BSTR name, BSTR text) = 0;  // 14
  virtual HRESULT STDMETHODCALLTYPE Unused15() = 0;
  // Strings and numbers have separate setters at positions 14 and 16, with the placeholder for 15
  // between them.
  virtual HRESULT STDMETHODCALLTYPE SetConfigLong(int32_t* result, BSTR name, int32_t value) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE Unused17() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused18() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused19() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetConfigString(int32_t* result, BSTR name, BSTR* text) = 0;      // 20
  virtual HRESULT STDMETHODCALLTYPE GetConfigLong(int32_t* result, BSTR name, int32_t* value) = 0;    // 21
  // Same signature as GetConfigLong, so only the slot tells the two apart; mixing them up is not
  // caught by the compiler.
  virtual HRESULT STDMETHODCALLTYPE GetConfigHandle(int32_t* result, BSTR name, int32_t* value) = 0;  // 22
  virtual HRESULT STDMETHODCALLTYPE Unused23() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused24() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused25() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused26() = 0;
  virtual HRESULT STDMETHODCALLTYPE RunSystemCommand(int32_t* result, BSTR name, BSTR argument) = 0;  // 27
  virtual HRESULT STDMETHODCALLTYPE GetSystemValue(int32_t* result, BSTR name, BSTR* text) = 0;       // 28
  virtual HRESULT STDMETHODCALLTYPE Unused29() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused30() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused31() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused32() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused33() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused34() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused35() = 0;
  // The setup travels as one XML text, while ModuleCommand and ModuleQuery address a module by
  // name and text.
  virtual HRESULT STDMETHODCALLTYPE ApplyModuleSetup(int32_t* result, int32_t module, BSTR xml) = 0;  // 36
  virtual HRESULT STDMETHODCALLTYPE ModuleCommand(int32_t* result, int32_t module, BSTR name,
                                                  BSTR argument) = 0;  // 37
  virtual HRESULT STDMETHODCALLTYPE ModuleQuery(int32_t* result, int32_t module, BSTR name,
                                                BSTR* text) = 0;  // 38
  virtual HRESULT STDMETHODCALLTYPE Unused39() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused40() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused41() = 0;
  // Hands back a pointer to contiguous records and their count. Stepping through them relies on
  // sizeof(PodRecord): the third record starts at byte 48 with 4-byte pointers and at 64 with
  // 8-byte ones.
  virtual HRESULT STDMETHODCALLTYPE GetModulePods(int32_t* result, int32_t module, int32_t* count,
                                                  PodRecord** array) = 0;  // 42
  // Returns a single word for one pod, where GetModulePods returns whole records for the module.
  virtual HRESULT STDMETHODCALLTYPE QueryPodState(int32_t* result, int32_t module, int32_t pod,
                                                  int32_t* word) = 0;  // 43
  virtual HRESULT STDMETHODCALLTYPE Unused44() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused45() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused46() = 0;
  virtual HRESULT STDMETHODCALLTYPE AttachPod(int32_t* result, int32_t module, int32_t pod) = 0;  // 47
  virtual HRESULT STDMETHODCALLTYPE DetachPod(int32_t* result, int32_t module, int32_t pod) = 0;  // 48
  // The labels are four separate arguments, not an array, so their order in the call is what tells
  // them apart.
  virtual HRESULT STDMETHODCALLTYPE SetPodLabels(int32_t* result, int32_t module, int32_t pod, BSTR label1,
                                                 BSTR label2, BSTR label3, BSTR label4) = 0;  // 49
  virtual HRESULT STDMETHODCALLTYPE Unused50() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused51() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused52() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused53() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused54() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused55() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused56() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused57() = 0;
  virtual HRESULT STDMETHODCALLTYPE SelectChip(int32_t* result, int32_t module, int32_t chip) = 0;  // 58
  virtual HRESULT STDMETHODCALLTYPE ConfigureI2c(int32_t* result, int32_t module, int32_t parameter,
                                                 int32_t value) = 0;  // 59
  virtual HRESULT STDMETHODCALLTYPE Unused60() = 0;
  // count is passed by pointer, so it needs a variable of its own that the host is able to write
  // to.
  virtual HRESULT STDMETHODCALLTYPE I2cWrite(int32_t* result, int32_t module, int32_t address, int32_t* count,
                                             uint8_t* bytes) = 0;  // 61
  virtual HRESULT STDMETHODCALLTYPE Unused62() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unused63() = 0;
  // The same shape as I2cWrite, but the data flows into buffer, which the caller supplies; there
  // is no separate parameter for its capacity.
  virtual HRESULT STDMETHODCALLTYPE I2cRead(int32_t* result, int32_t module, int32_t address, int32_t* count,
                                            uint8_t* buffer) = 0;  // 64
};

// Held when the host offers it; the add-in calls none of its methods.
struct IvxProbeSystem2 : IUnknown {};

// Derives straight from IUnknown, so its one method takes table index 3 whatever IvxProbeSystem
// declares.
struct IvxProbeSystem3 : IUnknown {
  // Four texts and kind go in; answer, eventText and patternText come back through pointers,
  // beside result. The four input texts share one type, so only their order distinguishes them.
  virtual HRESULT STDMETHODCALLTYPE SelectEvent(int32_t* result, BSTR protocol, BSTR empty, BSTR current,
                                                BSTR editorState, int32_t kind, int32_t* answer,
                                                BSTR* eventText, BSTR* patternText) = 0;  // 4
};
