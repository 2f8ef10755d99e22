// The add-in's windows. The window classes are not part of this library yet: until they
// join, showing a window does nothing.
#include "addin/CvxProbeAddInV7108.h"

// The main window on a working copy of the setup; startPage is handed to SetStartPage
// when given.
void CvxProbeAddInV7108::RunMainWindow(std::optional<int32_t>) {}

// The BIST or SERT dialog on a working copy of the setup.
void CvxProbeAddInV7108::RunLinkTestDialog(WindowChoice::Kind) {}
