#pragma once
// What the readers of the setup's Properties sections share.
#include <cstdint>

#include "platform/Text.h"

class CvxXmlDocument;

// Resets the position and moves it onto the "Properties" element, which may be the root or
// a child of the root. False (nothing to read) when neither is so named.
bool FindPropertiesElement(CvxXmlDocument& document);

// The main position's attribute read as a decimal number in 0..count - 1; false when it is
// missing, empty or outside.
bool GetIndexAttribute(const CvxXmlDocument& document, VxStringView name, int32_t count, int32_t& index);
