#pragma once
// The program's text type in and out of the windows: both are UTF-16, so nothing is lost.
#include <QString>

#include "platform/Text.h"

inline QString ToQString(VxStringView text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline VxString FromQString(const QString& text) {
  return VxString(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}
