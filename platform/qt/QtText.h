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

// For a text box: the add-in's CR LF line ends (and stray CRs) as the line feeds Qt shows.
inline QString ToQPlainText(VxStringView text) {
  QString shown = ToQString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.remove(QChar('\r'));
  return shown;
}
