#pragma once
// Whether a window system can be reached: a Qt platform chosen by QT_QPA_PLATFORM (such as
// "offscreen"), an X display or a Wayland display. Without one, building a window would end
// the process, so callers check first and say so instead.

namespace platform {

bool DisplayAvailable();

}  // namespace platform
