#pragma once
// The library's four entry points, as the system's COM runtime calls them: undecorated C names
// in the system's convention for COM entry points. The list of exported names is exports.txt.
#include "platform/Com.h"

extern "C" {
HRESULT STDMETHODCALLTYPE DllGetClassObject(const GUID& clsid, const GUID& iid, void** out);
HRESULT STDMETHODCALLTYPE DllCanUnloadNow();
HRESULT STDMETHODCALLTYPE DllRegisterServer();
HRESULT STDMETHODCALLTYPE DllUnregisterServer();
}
