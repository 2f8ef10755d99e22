/*
 * Compares the handle with the two dialogs first and then, through a table of member pointers,
 * with the page handles. A handle that matches none leaves the default choice, the main window on
 * page 0.
 */
#include "addin/WindowChoice.h"

namespace {

struct PageHandle {
  int32_t AddInInfo::*handle;
  int32_t page;
};

constexpr PageHandle kStartPages[] = {
    {&AddInInfo::muxPage, 1},
    {&AddInInfo::eventsPage, 2},
    {&AddInInfo::updatePage, 3},
    {&AddInInfo::debugPage, 4},
};

bool Matches(int32_t handle, int32_t issued) { return issued != 0 && handle == issued; }

}  // namespace

WindowChoice ChooseWindow(const AddInInfo& info, int32_t handle) {
  WindowChoice choice;
  if (Matches(handle, info.bistDialog)) {
    choice.kind = WindowChoice::Kind::BistDialog;
  } else if (Matches(handle, info.sertDialog)) {
    choice.kind = WindowChoice::Kind::SertDialog;
  } else {
    // There is no break: if eventsPage and debugPage are both 7, handle 7 sets page 2 and then 4.
    for (const PageHandle& entry : kStartPages) {
      if (Matches(handle, info.*entry.handle)) choice.startPage = entry.page;
    }
  }
  return choice;
}
