#include "setup/CvxTamberEvent.h"

#include <algorithm>

#include "xml/CvxXmlDocument.h"

CvxTamberEvent& CvxTamberEvent::operator=(const CvxTamberEvent& other) {
  if (this != &other) record_ = other.record_;
  return *this;
}

bool CvxTamberEvent::LoadHostDefinition(const VxString& text) {
  CvxXmlDocument document(text);
  if (!document.IsWellFormed() || !document.FindElement(u"Event")) return false;
  VxString name = document.GetAttribute(u"Name");
  if (name.empty()) return false;
  record_.Name = std::move(name);
  record_.HostDefinition = text;
  return true;
}

bool CvxTamberEvent::LoadPattern(const VxString& text) {
  CvxXmlDocument document(text);
  if (!document.IsWellFormed() || !document.FindElement(u"PatternData")) return false;
  record_.Data = document.GetAttribute(u"Value");
  record_.Mask = document.GetAttribute(u"Mask");
  record_.Length = static_cast<int32_t>(std::min(record_.Data.size(), record_.Mask.size()) / 2);
  return true;
}
