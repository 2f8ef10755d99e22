#include <windows.h>
// <windows.h> first: the system's declarations of the COM types.
#include <oleauto.h>

#include "tests/wincom/SystemCall.h"

namespace wincom {

SystemCallResult CallThroughSystem(void* object, int position, const std::vector<SystemArgument>& arguments) {
  std::vector<VARIANTARG> values(arguments.size());
  std::vector<VARIANTARG*> pointers(arguments.size());
  std::vector<VARTYPE> types(arguments.size());
  for (size_t i = 0; i < arguments.size(); ++i) {
    VariantInit(&values[i]);
    if (arguments[i].pointer) {
      // A by-reference value is passed as the bare pointer, in a pointer's width.
      types[i] = VT_BYREF | VT_UI1;
      V_VT(&values[i]) = types[i];
      V_BYREF(&values[i]) = const_cast<void*>(arguments[i].address);
    } else {
      types[i] = VT_I4;
      V_VT(&values[i]) = VT_I4;
      V_I4(&values[i]) = arguments[i].word;
    }
    pointers[i] = &values[i];
  }
  VARIANT answer;
  VariantInit(&answer);
  const HRESULT call =
      DispCallFunc(object, static_cast<ULONG_PTR>(position - 1) * sizeof(void*), CC_STDCALL, VT_ERROR,
                   static_cast<UINT>(arguments.size()), types.data(), pointers.data(), &answer);
  return {static_cast<int32_t>(call), SUCCEEDED(call) ? static_cast<int32_t>(V_ERROR(&answer)) : 0};
}

char16_t* SystemString(const char16_t* text) {
  return reinterpret_cast<char16_t*>(SysAllocString(reinterpret_cast<const OLECHAR*>(text)));
}

void FreeSystemString(char16_t* text) { SysFreeString(reinterpret_cast<BSTR>(text)); }

uint32_t SystemStringBytes(char16_t* text) { return SysStringByteLen(reinterpret_cast<BSTR>(text)); }

void FreeSystemBlock(void* block) { CoTaskMemFree(block); }

}  // namespace wincom
