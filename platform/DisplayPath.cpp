#include "platform/DisplayPath.h"

#include "platform/Files.h"

namespace platform {

// The form a file is opened in is the form the system shows.
VxString DisplayPath(VxStringView path) { return Utf8ToText(NativePath(path)); }

}  // namespace platform
