#pragma once
// Which window a host window handle opens. A link test dialog's handle wins over a page
// handle; among the pages the last match wins, the Debug page being tested last. A handle
// of 0 is one the host never issued (a window not registered) and matches nothing.
#include <cstdint>

#include "addin/AddInInfo.h"

struct WindowChoice {
  enum class Kind { MainWindow, BistDialog, SertDialog };
  Kind kind = Kind::MainWindow;
  int32_t startPage = 0;  // the main window's page: 0 Setup, 1 MUX, 2 Events, 3 Update FPGA, 4 Debug
};

WindowChoice ChooseWindow(const AddInInfo& info, int32_t handle);
