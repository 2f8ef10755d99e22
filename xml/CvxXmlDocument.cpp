/*
 * Parses the text into records and answers queries by moving three positions over them. Index 0 is
 * the document's own record and also means "none" in links and positions, which is why the code
 * tests against 0 throughout. Names, attributes and markup are cut from the text on demand through
 * a record's offsets, so text and records must change together.
 */
#include "xml/CvxXmlDocument.h"

#include "xml/XmlNames.h"
#include "xml/XmlPathSearch.h"
#include "xml/XmlStartTag.h"
#include "xml/XmlTreeBuilder.h"

CvxXmlDocument::CvxXmlDocument() { Parse(); }

CvxXmlDocument::CvxXmlDocument(VxString text) : text_(std::move(text)) { Parse(); }

CvxXmlDocument::~CvxXmlDocument() = default;

void CvxXmlDocument::Parse() {
  ResetPosition();
  error_.clear();
  // Checked first, because lengths are narrowed to 32 bits below.
  if (text_.size() > kMaxTextLength) {
    records_.Clear();
    error_ = u"Document too large";
    return;
  }
  records_.Reset(static_cast<uint32_t>(text_.size() / 64 + 8));
  if (text_.empty()) {
    error_ = u"Empty document";
    return;
  }
  XmlTreeBuilder builder(text_, records_, error_);
  const uint32_t root = builder.Build(0);
  records_[0].length = static_cast<uint32_t>(text_.size());
  if (root == 0) {
    // A start tag refused for its length is the clearer reason.
    error_ = builder.OverLimitMessage().empty() ? VxString(u"No root element") : builder.OverLimitMessage();
  } else if (records_[records_[0].firstChild].nextSibling != 0) {
    error_ = u"Root element has sibling";
  }
  ResetPosition();
}

// Reads the records and not the error text, so adding a second root later turns it false.
bool CvxXmlDocument::IsWellFormed() const {
  if (!records_.HasRecords()) {
    return false;
  }
  const ElementRecord& document = records_[0];
  return (document.flags & ElementRecord::kIllFormed) == 0 && document.firstChild != 0 &&
         records_[document.firstChild].nextSibling == 0;
}

// The view points into text_ and must not be used after an edit.
VxStringView CvxXmlDocument::StartTagOf(uint32_t element) const {
  const ElementRecord& record = records_[element];
  return VxStringView(text_).substr(record.start, record.StartTagLength());
}

VxStringView CvxXmlDocument::TagNameOf(uint32_t element) const { return xml::TagName(StartTagOf(element)); }

void CvxXmlDocument::ResetPosition() { parentPosition_ = mainPosition_ = childPosition_ = 0; }

// A failed search leaves all positions as they were.
bool CvxXmlDocument::FindElement(VxStringView name) {
  const uint32_t found = XmlPathSearch(text_, records_).Find(name, parentPosition_, mainPosition_);
  if (found == 0) {
    return false;
  }
  mainPosition_ = found;
  // A path may match deeper than the old parent, so the parent is read from the match.
  parentPosition_ = records_[found].parent;
  childPosition_ = 0;
  return true;
}

bool CvxXmlDocument::FindChildElement(VxStringView name) {
  // Without a main position the first element found becomes it, and stays so even if no child
  // matches.
  if (mainPosition_ == 0 && !FindElement()) {
    return false;
  }
  const uint32_t found = XmlPathSearch(text_, records_).Find(name, mainPosition_, childPosition_);
  if (found == 0) {
    return false;
  }
  childPosition_ = found;
  mainPosition_ = records_[found].parent;
  parentPosition_ = records_[mainPosition_].parent;
  return true;
}

// Parent, main, child 0, 1, 2 become 1, 2, 0. Without a child main becomes 0, and the next
// FindElement searches inside the entered element.
bool CvxXmlDocument::EnterElement() {
  if (mainPosition_ == 0) {
    return false;
  }
  parentPosition_ = mainPosition_;
  mainPosition_ = childPosition_;
  childPosition_ = 0;
  return true;
}

// Undoes EnterElement: 1, 2, 0 become 0, 1, 2 again.
bool CvxXmlDocument::LeaveElement() {
  if (parentPosition_ == 0) {
    return false;
  }
  childPosition_ = mainPosition_;
  mainPosition_ = parentPosition_;
  parentPosition_ = records_[mainPosition_].parent;
  return true;
}

VxString CvxXmlDocument::GetElementName() const {
  return mainPosition_ == 0 ? VxString() : VxString(TagNameOf(mainPosition_));
}

VxString CvxXmlDocument::GetChildElementName() const {
  return childPosition_ == 0 ? VxString() : VxString(TagNameOf(childPosition_));
}

VxString CvxXmlDocument::GetAttribute(VxStringView name) const {
  VxString value;
  GetAttribute(name, value);
  return value;
}

bool CvxXmlDocument::GetAttribute(VxStringView name, VxString& value) const {
  // Cleared first, so every false return leaves it empty.
  value.clear();
  if (mainPosition_ == 0) {
    return false;
  }
  const VxStringView tag = StartTagOf(mainPosition_);
  const XmlAttributeLookup attribute = FindAttribute(tag, name);
  if (!attribute.found) {
    return false;
  }
  value = UnescapeText(attribute.RawValue(tag));
  return true;
}

VxString CvxXmlDocument::GetElementMarkup() const {
  if (mainPosition_ == 0) {
    return {};
  }
  const ElementRecord& record = records_[mainPosition_];
  // In "<a/>\r\n<b/>" a yields 6 characters; blanks followed by content are left out.
  return text_.substr(record.start, SkipBlanksBeforeTag(record.End()) - record.start);
}
