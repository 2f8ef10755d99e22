/*
 * Accepts a name only if it passes three checks: its length, its first character and then every
 * character against those that would end or disturb it.
 */
#include "xml/XmlNames.h"

#include "xml/ElementRecord.h"

namespace xml {
namespace {

constexpr bool EndsTagName(char16_t c) {
  switch (c) {
    case u' ':
    case u'\t':
    case u'\n':
    case u'\r':
    case u'<':
    case u'>':
    case u'=':
    case u'\\':
    case u'/':
    case u'?':
    case u'!':
      return true;
    default:
      return false;
  }
}

}  // namespace

bool IsWritableName(VxStringView name) {
  // The end tag "</name>" must fit its 10-bit field.
  if (name.empty() || name.size() > ElementRecord::kMaxEndTagLength - 3 || !IsNameStart(name[0])) {
    return false;
  }
  // Stricter than the scanner's kTagNameEnds: quotes and '&' are refused too, as are '[' and ']',
  // which would end a path step.
  for (char16_t c : name) {
    if (EndsTagName(c) || IsQuote(c) || c == u'&' || c == u'[' || c == u']') {
      return false;
    }
  }
  return true;
}

}  // namespace xml
