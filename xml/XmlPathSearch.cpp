/*
 * Walks the record tree along a path, parsing one step at a time and testing candidates against
 * the tag text their records point to. Find picks the first candidate from the path's prefix,
 * moves through siblings or document order until Matches accepts one, then descends to its first
 * child for the next step. Index 0 is the document record and so doubles as "nothing found". Steps
 * hold views into the path, which must outlive the search.
 */
#include "xml/XmlPathSearch.h"

#include <algorithm>

#include "xml/CvxXmlDocument.h"
#include "xml/XmlNames.h"
#include "xml/XmlStartTag.h"

namespace {

// The same five characters that xml::NameMatches accepts behind a name, so the parsed end of a
// step and the name comparison agree.
constexpr bool EndsStepName(char16_t c) {
  return c == u'/' || c == u'[' || c == u']' || c == u' ' || c == u'=';
}

// A miss gives text.size(), which callers use directly as an exclusive end.
size_t FindFrom(VxStringView text, size_t at, char16_t wanted) {
  const size_t found = text.find(wanted, at);
  return found == VxStringView::npos ? text.size() : found;
}

}  // namespace

VxStringView XmlPathSearch::TagNameOf(uint32_t element) const {
  const ElementRecord& record = records_[element];
  return xml::TagName(VxStringView(text_).substr(record.start, record.StartTagLength()));
}

// The first match of a step is final: if its children fail the next step, the result is 0 and its
// later siblings are not tried. A path with a single leading '/' ignores both level and after.
uint32_t XmlPathSearch::Find(VxStringView path, uint32_t level, uint32_t after) const {
  if (!records_.HasRecords()) {
    return 0;
  }
  const bool documentOrder = path.starts_with(u"//");
  size_t at = 0;
  uint32_t candidate = 0;
  if (documentOrder) {
    at = 2;
    candidate = after != 0 ? NextInDocumentOrder(after) : records_[level].firstChild;
  } else if (path.starts_with(u"/")) {
    at = 1;
    candidate = records_[0].firstChild;
  } else {
    candidate = after != 0 ? records_[after].nextSibling : records_[level].firstChild;
  }
  Step step = ParseStep(path, at);
  while (candidate != 0) {
    if (!Matches(candidate, step)) {
      candidate = documentOrder ? NextInDocumentOrder(candidate) : records_[candidate].nextSibling;
      continue;
    }
    // The candidate already counts as the first match, so "item[3]" moves on twice, counting only
    // siblings whose name matches. Without a position the loop does not run.
    for (uint32_t more = step.position; more > 1; --more) {
      do {
        candidate = records_[candidate].nextSibling;
      } while (candidate != 0 && !NameMatches(candidate, step));
      if (candidate == 0) {
        return 0;
      }
    }
    if (step.end >= path.size() || path[step.end] != u'/') {
      return candidate;
    }
    if (documentOrder) {
      return 0;
    }
    step = ParseStep(path, step.end + 1);
    candidate = records_[candidate].firstChild;
  }
  return 0;
}

XmlPathSearch::Step XmlPathSearch::ParseStep(VxStringView path, size_t at) {
  Step step;
  step.rest = path.substr(at);
  size_t end = at;
  while (end < path.size() && !EndsStepName(path[end])) {
    ++end;
  }
  // An empty step counts as any name, so "a/" finds the first child of a.
  step.anyName = end == at || path.substr(at, end - at) == u"*";
  step.end = end;
  if (end < path.size() && path[end] == u'[') {
    ParsePredicate(path, end + 1, step);
  }
  return step;
}

void XmlPathSearch::ParsePredicate(VxStringView path, size_t at, Step& step) {
  size_t close = FindFrom(path, at, u']');
  const VxStringView inside = path.substr(at, close - at);
  // "[0]" and "[01]" are not positions because the first digit must be 1 to 9; they are read as
  // child names. Larger numbers saturate at UINT32_MAX instead of wrapping.
  const bool number =
      !inside.empty() && inside[0] >= u'1' && inside[0] <= u'9' &&
      std::all_of(inside.begin(), inside.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
  if (number) {
    step.predicate = Predicate::Position;
    for (char16_t digit : inside) {
      step.position = std::min<uint64_t>(uint64_t{step.position} * 10 + (digit - u'0'), UINT32_MAX);
    }
  } else if (!inside.empty() && inside[0] == u'@') {
    step.predicate = Predicate::Attribute;
    step.argument = path.substr(at + 1);
    const size_t equals = FindFrom(path, at, u'=');
    if (equals < close) {
      step.predicate = Predicate::AttributeValue;
      size_t valueBegin = equals + 1;
      size_t valueEnd = close;
      // A quoted value may contain ']': in "[@id='a]b']" the first close lies inside the quotes,
      // so the value ends at the matching quote and close is searched again from there.
      if (valueBegin < path.size() && xml::IsQuote(path[valueBegin])) {
        valueEnd = FindFrom(path, valueBegin + 1, path[valueBegin]);
        ++valueBegin;
        close = FindFrom(path, valueEnd, u']');
      }
      step.value = path.substr(valueBegin, valueEnd - valueBegin);
    }
  } else {
    step.predicate = Predicate::Child;
    // Not cut at the ']', since xml::NameMatches accepts that character as the end of the child's
    // name.
    step.argument = path.substr(at);
  }
  // Without a closing bracket, close is already path.size(), and the extra one must not pass the
  // end.
  step.end = std::min(close + 1, path.size());
}

bool XmlPathSearch::NameMatches(uint32_t element, const Step& step) const {
  return step.anyName || xml::NameMatches(TagNameOf(element), step.rest);
}

bool XmlPathSearch::Matches(uint32_t element, const Step& step) const {
  if (!NameMatches(element, step)) {
    return false;
  }
  switch (step.predicate) {
    case Predicate::None:
    case Predicate::Position:
      return true;
    case Predicate::Child:
      return HasChild(element, step.argument);
    case Predicate::Attribute:
    case Predicate::AttributeValue:
      break;
  }
  const ElementRecord& record = records_[element];
  const VxStringView tag = VxStringView(text_).substr(record.start, record.StartTagLength());
  const XmlAttributeLookup attribute = FindAttribute(tag, step.argument);
  if (!attribute.found) {
    return false;
  }
  // Both sides are decoded, so a document value "a&amp;b" equals either "a&b" or "a&amp;b" in the
  // path.
  return step.predicate == Predicate::Attribute ||
         CvxXmlDocument::UnescapeText(attribute.RawValue(tag)) == CvxXmlDocument::UnescapeText(step.value);
}

bool XmlPathSearch::HasChild(uint32_t element, VxStringView name) const {
  for (uint32_t child = records_[element].firstChild; child != 0; child = records_[child].nextSibling) {
    if (xml::NameMatches(TagNameOf(child), name)) {
      return true;
    }
  }
  return false;
}

// Children before the next sibling, then up to the ancestors' next siblings.
uint32_t XmlPathSearch::NextInDocumentOrder(uint32_t element) const {
  if (records_[element].firstChild != 0) {
    return records_[element].firstChild;
  }
  // The climb ends at record 0, not at the level where the search began.
  for (; element != 0; element = records_[element].parent) {
    if (records_[element].nextSibling != 0) {
      return records_[element].nextSibling;
    }
  }
  return 0;
}
