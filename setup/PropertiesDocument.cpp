#include "setup/PropertiesDocument.h"

#include "platform/TextNumbers.h"
#include "xml/CvxXmlDocument.h"

bool FindPropertiesElement(CvxXmlDocument& document) {
  document.ResetPosition();
  if (document.FindChildElement(u"Properties")) document.EnterElement();
  return document.GetElementName() == u"Properties";
}

bool GetIndexAttribute(const CvxXmlDocument& document, VxStringView name, int32_t count, int32_t& index) {
  VxString text;
  if (!document.GetAttribute(name, text) || text.empty()) return false;
  const int32_t number = ReadStandardSigned(text);
  if (number < 0 || number >= count) return false;
  index = number;
  return true;
}
