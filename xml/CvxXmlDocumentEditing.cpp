// Editing: every change is one splice of the text, after which the records behind it are
// shifted and the lengths of the enclosing elements adjusted.
#include "xml/CvxXmlDocument.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "xml/XmlNames.h"
#include "xml/XmlStartTag.h"
#include "xml/XmlTreeBuilder.h"

namespace {

constexpr VxStringView kLineEnd = u"\r\n";

uint32_t Length(VxStringView text) { return static_cast<uint32_t>(text.size()); }

VxString Concat(std::initializer_list<VxStringView> parts) {
  size_t size = 0;
  for (VxStringView part : parts) {
    size += part.size();
  }
  VxString text;
  text.reserve(size);
  for (VxStringView part : parts) {
    text.append(part);
  }
  return text;
}

// "<name/>", or "<name>value</name>" with the value escaped.
VxString ElementText(VxStringView name, VxStringView value) {
  if (value.empty()) {
    return Concat({u"<", name, u"/>"});
  }
  return Concat({u"<", name, u">", CvxXmlDocument::EscapeText(value), u"</", name, u">"});
}

}  // namespace

bool CvxXmlDocument::AddElement(VxStringView name, VxStringView value) {
  if (!records_.HasRecords()) {
    return false;
  }
  const uint32_t parent = mainPosition_ != 0 ? records_[mainPosition_].parent : parentPosition_;
  const uint32_t added = InsertElement(parent, mainPosition_, name, value);
  if (added == 0) {
    return false;
  }
  parentPosition_ = parent;
  mainPosition_ = added;
  childPosition_ = 0;
  return true;
}

bool CvxXmlDocument::AddChildElement(VxStringView name, VxStringView value) {
  if (mainPosition_ == 0) {
    return false;
  }
  const uint32_t added = InsertElement(mainPosition_, childPosition_, name, value);
  if (added == 0) {
    return false;
  }
  childPosition_ = added;
  return true;
}

uint32_t CvxXmlDocument::InsertElement(uint32_t parent, uint32_t after, VxStringView name,
                                       VxStringView value) {
  if (!xml::IsWritableName(name)) {
    return 0;
  }
  const VxString element = ElementText(name, value);
  uint32_t start = 0;
  uint32_t delta = 0;
  if (!InsertMarkup(parent, after, element, false, start, delta)) {
    return 0;
  }
  const uint32_t added = records_.Take();
  ElementRecord& record = records_[added];
  record.start = start;
  record.length = Length(element);
  if (value.empty()) {
    record.SetTagLengths(record.length, 0);
  } else {
    record.SetTagLengths(Length(name) + 2, Length(name) + 3);
  }
  record.parent = parent;
  LinkChildren(parent, after, added, added);
  ShiftFollowing(added, delta);
  GrowAncestors(parent, delta);
  return added;
}

bool CvxXmlDocument::SetChildAttribute(VxStringView name, VxStringView value) {
  if (childPosition_ == 0 || !xml::IsWritableName(name)) {
    return false;
  }
  const uint32_t child = childPosition_;
  const VxString escaped = EscapeText(value, Escape::Attribute);
  const VxStringView tag = StartTagOf(child);
  const XmlAttributeLookup attribute = FindAttribute(tag, name);
  // Each edit goes where the parser reads the rest of the tag as before.
  uint32_t offset = attribute.appendAt;
  uint32_t removed = 0;
  VxString inserted;
  if (attribute.found && !attribute.replaceable) {
    return false;
  }
  if (attribute.found && attribute.hasEquals) {
    offset = attribute.valueBegin;
    removed = attribute.valueEnd - offset;
    inserted = Concat({u"'", escaped, u"'"});
  } else if (attribute.found) {
    // Written without a value: the name stays and gets one.
    offset = attribute.nameEnd;
    inserted = Concat({u"='", escaped, u"'"});
  } else if (attribute.canAppend) {
    inserted = Concat({u" ", name, u"='", escaped, u"'"});
  } else {
    return false;  // every place in the tag would read the new attribute as a value
  }
  if (uint64_t{tag.size()} + inserted.size() - removed > ElementRecord::kMaxStartTagLength ||
      !Splice(records_[child].start + offset, removed, inserted)) {
    return false;
  }
  const uint32_t delta = Length(inserted) - removed;
  ElementRecord& record = records_[child];
  record.SetTagLengths(record.StartTagLength() + delta, record.EndTagLength());
  record.length += delta;
  for (uint32_t inner = record.firstChild; inner != 0; inner = records_[inner].nextSibling) {
    ShiftSubtree(inner, delta);
  }
  ShiftFollowing(child, delta);
  GrowAncestors(records_[child].parent, delta);
  return true;
}

// The fragment is parsed under a spare record; a well-formed fragment is inserted from its
// first element's '<' to its last element's end, like a new element; anything else as is.
bool CvxXmlDocument::AddChildMarkup(VxStringView markup) {
  if (mainPosition_ == 0 || markup.size() > kMaxTextLength) {
    return false;
  }
  const uint32_t holder = records_.Take();
  const uint32_t first = XmlTreeBuilder(markup, records_, error_).Build(holder);
  const bool trimmed = first != 0 && (records_[holder].flags & ElementRecord::kIllFormed) == 0;
  const uint32_t last = first != 0 ? records_[first].previousSibling : 0;
  const uint32_t begin = trimmed ? records_[first].start : 0;
  const uint32_t end = trimmed ? records_[last].End() : Length(markup);
  const bool single = trimmed && first == last;
  records_.Release(holder);

  uint32_t after = childPosition_;
  uint32_t start = 0;
  uint32_t delta = 0;
  if (!InsertMarkup(mainPosition_, after, markup.substr(begin, end - begin), !trimmed, start, delta)) {
    ReleaseElements(first);
    return false;
  }
  if (first == 0) {
    ShiftFollowing(after != 0 ? after : mainPosition_, delta);
    GrowAncestors(mainPosition_, delta);
    childPosition_ = 0;
    return false;
  }
  for (uint32_t element = first; element != 0; element = records_[element].nextSibling) {
    ShiftSubtree(element, start - begin);
    records_[element].parent = mainPosition_;
  }
  LinkChildren(mainPosition_, after, first, last);
  ShiftFollowing(last, delta);
  GrowAncestors(mainPosition_, delta);
  childPosition_ = first;
  return single;
}

// Where new markup goes under `parent` behind `after` (0: behind the last child), and the
// line breaks around it; an empty-element or unclosed parent gets its end tag written.
bool CvxXmlDocument::InsertMarkup(uint32_t parent, uint32_t& after, VxStringView markup, bool asIs,
                                  uint32_t& markupStart, uint32_t& delta) {
  const VxStringView lineEnd = asIs ? VxStringView() : kLineEnd;
  const ElementRecord& container = records_[parent];
  if (after == 0 && container.firstChild != 0) {
    after = records_[container.firstChild].previousSibling;
  }
  uint32_t offset = 0;
  uint32_t removed = 0;
  VxString inserted;
  uint32_t prefix = 0;
  const bool closesParent =
      parent != 0 && after == 0 && (container.IsEmptyElementTag() || container.HasNoEndTag());
  VxStringView parentName;
  if (after != 0 || parent == 0) {
    offset = after != 0 ? records_[after].End() : Length(text_);
    if (!asIs) {
      offset = SkipBlanksBeforeTag(offset);
    }
    inserted = Concat({markup, lineEnd});
  } else if (closesParent) {
    // "<P .../>" becomes "<P ...>" markup "</P>": the '/' is replaced, the '>' stays. The
    // end tag repeats the name as the parser reads it, so that it closes P again.
    const VxStringView startTag = StartTagOf(parent);
    parentName = startTag.substr(1, xml::ScannedNameEnd(startTag) - 1);
    if (parentName.size() > ElementRecord::kMaxEndTagLength - 3) {
      return false;
    }
    removed = container.IsEmptyElementTag() ? 1 : 0;
    offset = container.start + container.StartTagLength() - 1 - removed;
    prefix = 1 + Length(lineEnd);
    inserted = Concat({u">", lineEnd, markup, lineEnd, u"</", parentName});
  } else {
    const uint32_t endTag = container.End() - container.EndTagLength();
    offset = endTag;
    const bool nothingBetween = container.start + container.StartTagLength() == endTag;
    const VxStringView before = nothingBetween ? lineEnd : VxStringView();
    prefix = Length(before);
    inserted = Concat({before, markup, lineEnd});
  }
  if (!Splice(offset, removed, inserted)) {
    return false;
  }
  if (closesParent) {
    ElementRecord& closed = records_[parent];
    closed.SetTagLengths(closed.StartTagLength() - removed, Length(parentName) + 3);
    closed.flags &= ~ElementRecord::kNoEndTag;
  }
  markupStart = offset + prefix;
  delta = Length(inserted) - removed;
  return true;
}

// Blanks up to the next tag (or the end of the text) are skipped; others are content.
uint32_t CvxXmlDocument::SkipBlanksBeforeTag(uint32_t offset) const {
  uint32_t end = offset;
  while (end < text_.size() && xml::IsWhitespace(text_[end])) {
    ++end;
  }
  return end == text_.size() || text_[end] == u'<' ? end : offset;
}

bool CvxXmlDocument::Splice(uint32_t offset, uint32_t removed, VxStringView inserted) {
  const uint64_t length = uint64_t{text_.size()} - removed + inserted.size();
  if (length > kMaxTextLength) {
    return false;
  }
  if (length > text_.capacity()) {
    text_.reserve(length + length / 2 + 128);
  }
  text_.replace(offset, removed, inserted);
  return true;
}

// Links the sibling chain first..last under parent behind `after` (0: parent has no children).
void CvxXmlDocument::LinkChildren(uint32_t parent, uint32_t after, uint32_t first, uint32_t last) {
  ElementRecord& container = records_[parent];
  if (after == 0) {
    container.firstChild = first;
    records_[first].previousSibling = last;
    records_[last].nextSibling = 0;
    return;
  }
  const uint32_t next = records_[after].nextSibling;
  records_[after].nextSibling = first;
  records_[first].previousSibling = after;
  records_[last].nextSibling = next;
  if (next != 0) {
    records_[next].previousSibling = last;
  } else {
    records_[container.firstChild].previousSibling = last;
  }
}

// Offsets move by `delta` (modulo 2^32, so a shrinking edit passes a negative delta).
void CvxXmlDocument::ShiftSubtree(uint32_t element, uint32_t delta) {
  uint32_t current = element;
  for (;;) {
    ElementRecord& record = records_[current];
    record.start += delta;
    if (record.firstChild != 0) {
      current = record.firstChild;
      continue;
    }
    while (current != element && records_[current].nextSibling == 0) {
      current = records_[current].parent;
    }
    if (current == element) {
      return;
    }
    current = records_[current].nextSibling;
  }
}

// Everything behind `element` in the text: its following siblings and those of its ancestors.
void CvxXmlDocument::ShiftFollowing(uint32_t element, uint32_t delta) {
  for (uint32_t level = element; level != 0; level = records_[level].parent) {
    for (uint32_t next = records_[level].nextSibling; next != 0; next = records_[next].nextSibling) {
      ShiftSubtree(next, delta);
    }
  }
}

void CvxXmlDocument::GrowAncestors(uint32_t element, uint32_t delta) {
  for (uint32_t level = element;; level = records_[level].parent) {
    records_[level].length += delta;
    if (level == 0) {
      return;
    }
  }
}

void CvxXmlDocument::ReleaseElements(uint32_t first) {
  std::vector<uint32_t> pending;
  for (uint32_t element = first; element != 0; element = records_[element].nextSibling) {
    pending.push_back(element);
  }
  while (!pending.empty()) {
    const uint32_t element = pending.back();
    pending.pop_back();
    for (uint32_t child = records_[element].firstChild; child != 0; child = records_[child].nextSibling) {
      pending.push_back(child);
    }
    records_.Release(element);
  }
}
