// The entry point of a DLL that keeps no per-thread state: the notifications of threads
// starting and ending are switched off when the process loads it, so that they cost nothing.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) ::DisableThreadLibraryCalls(module);
  return TRUE;
}
