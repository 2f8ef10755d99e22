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
  record_.name = std::move(name);
  record_.hostDefinition = text;
  return true;
}

bool CvxTamberEvent::LoadPattern(const VxString& text) {
  CvxXmlDocument document(text);
  if (!document.IsWellFormed() || !document.FindElement(u"PatternData")) return false;
  record_.data = document.GetAttribute(u"Value");
  record_.mask = document.GetAttribute(u"Mask");
  record_.length = static_cast<int32_t>(std::min(record_.data.size(), record_.mask.size()) / 2);
  return true;
}
