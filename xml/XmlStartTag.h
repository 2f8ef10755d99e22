#pragma once
// Attributes as they stand in the text of one start tag ("<name a='1' b=2 c>"), read by the
// parser's own rules (xml::ScannedNameEnd, xml::TagQuoting), so that an edit placed by
// this reading leaves the tag as the parser read it before.
#include <cstdint>

#include "platform/Text.h"

struct XmlAttributeLookup {
  bool found = false;
  // Positions relative to the tag's '<'.
  uint32_t nameBegin = 0;
  uint32_t nameEnd = 0;
  bool hasEquals = false;  // written as name=value
  // The value token, quotes included; a value missing before the tag's end is the empty
  // range there.
  uint32_t valueBegin = 0;
  uint32_t valueEnd = 0;
  bool quoted = false;
  // False when a new value would change how the rest of the tag reads: the value ends
  // waiting for a further one ("k=b= 'x'"), or an attribute without '=' stands right
  // before a final "/>" that does not make an empty-element tag ("<c flag/>").
  bool replaceable = false;
  // Where a new attribute can go: the end of the last token behind which nothing waits for
  // a value (the tag name, a value, or an attribute without '='); none when a value is
  // still expected everywhere (as in "<a=>").
  bool canAppend = false;
  uint32_t appendAt = 0;

  // The raw (still escaped) value; an attribute written without '=' has its own name.
  VxStringView RawValue(VxStringView startTag) const;
};

// Looks for the attribute whose name matches `wanted` (name matching).
XmlAttributeLookup FindAttribute(VxStringView startTag, VxStringView wanted);
