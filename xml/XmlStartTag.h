#pragma once
// Attributes as they stand in the text of one start tag ("<name a='1' b=2 c>").
#include <cstdint>

#include "platform/Text.h"

struct XmlAttributeLookup {
  bool found = false;
  // Positions relative to the tag's '<'.
  uint32_t nameBegin = 0;
  uint32_t nameEnd = 0;
  bool hasEquals = false;   // written as name=value (the value may be missing)
  uint32_t valueBegin = 0;  // the value token, quotes included
  uint32_t valueEnd = 0;
  bool quoted = false;
  // End of the tag's last token (the last value or the tag name): where a new attribute goes.
  uint32_t lastTokenEnd = 0;

  // The raw (still escaped) value; an attribute written without '=' has its own name.
  VxStringView RawValue(VxStringView startTag) const;
};

// Looks for the attribute whose name matches `wanted` (name matching).
XmlAttributeLookup FindAttribute(VxStringView startTag, VxStringView wanted);
