#include "xml/CvxXmlDocument.h"

CvxXmlDocument::CvxXmlDocument() { Parse(); }
CvxXmlDocument::CvxXmlDocument(VxString text) : text_(std::move(text)) { Parse(); }
CvxXmlDocument::~CvxXmlDocument() = default;

void CvxXmlDocument::Parse() {
  records_.Reset(static_cast<uint32_t>(text_.size() / 64 + 8));
  if (text_.empty()) error_ = u"Empty document";
}

bool CvxXmlDocument::IsWellFormed() const { return false; }
void CvxXmlDocument::ResetPosition() { parentPosition_ = mainPosition_ = childPosition_ = 0; }
bool CvxXmlDocument::FindElement(VxStringView) { return false; }
bool CvxXmlDocument::FindChildElement(VxStringView) { return false; }
bool CvxXmlDocument::EnterElement() { return false; }
bool CvxXmlDocument::LeaveElement() { return false; }
VxString CvxXmlDocument::GetElementName() const { return {}; }
VxString CvxXmlDocument::GetChildElementName() const { return {}; }
VxString CvxXmlDocument::GetAttribute(VxStringView) const { return {}; }
bool CvxXmlDocument::GetAttribute(VxStringView, VxString& value) const { value.clear(); return false; }
VxString CvxXmlDocument::GetElementMarkup() const { return {}; }
bool CvxXmlDocument::AddElement(VxStringView, VxStringView) { return false; }
bool CvxXmlDocument::AddChildElement(VxStringView, VxStringView) { return false; }
bool CvxXmlDocument::SetChildAttribute(VxStringView, VxStringView) { return false; }
bool CvxXmlDocument::AddChildMarkup(VxStringView) { return false; }
VxString CvxXmlDocument::EscapeText(VxStringView text, Escape) { return VxString(text); }
VxString CvxXmlDocument::UnescapeText(const char16_t* text, int32_t length) {
  if (text == nullptr) return {};
  return length < 0 ? VxString(text) : VxString(text, static_cast<size_t>(length));
}
VxString CvxXmlDocument::UnescapeText(VxStringView text) { return VxString(text); }
