#pragma once
// A COM method called by the system's own code rather than ours: oleaut32's DispCallFunc
// calls the method in the vtable slot of its position in the system's convention for COM
// methods (stdcall on 32-bit Windows). A method compiled in another convention leaves the
// stack unbalanced, which the system reports instead of the method's answer. Our own host
// and add-in are compiled from the same headers, so only a caller like this one sees a wrong
// convention. The system's headers stay in SystemCall.cpp (they cannot sit beside ours).
#include <cstdint>
#include <vector>

namespace wincom {

// One argument: a 32-bit word, or a pointer (texts, out words, interfaces).
struct SystemArgument {
  bool pointer = false;
  int32_t word = 0;
  const void* address = nullptr;
};
inline SystemArgument Word(int32_t word) { return {false, word, nullptr}; }
inline SystemArgument Pointer(const void* address) { return {true, 0, address}; }

// DISP_E_BADCALLEE: the callee did not clean the stack as the convention says.
inline constexpr int32_t kBadCallee = static_cast<int32_t>(0x80020010u);

struct SystemCallResult {
  int32_t call;    // DispCallFunc's own HRESULT
  int32_t method;  // the method's HRESULT, when the call succeeded
};

// Calls position (1 = QueryInterface) of the interface at object with these arguments.
SystemCallResult CallThroughSystem(void* object, int position, const std::vector<SystemArgument>& arguments);

// The system's own BSTR allocator, as a host uses it.
char16_t* SystemString(const char16_t* text);
void FreeSystemString(char16_t* text);
uint32_t SystemStringBytes(char16_t* text);
void FreeSystemBlock(void* block);  // CoTaskMemFree

}  // namespace wincom
