/*
 * Compares the record tree of a parsed document with the text it describes. Elements() flattens
 * the tree into document order. Check() first compares record 0 with the text length, then has
 * CheckElement() walk the whole tree, and turns to CheckPositions() only if that walk found
 * nothing. Record 0 stands for the document itself, which is why a link or position of 0 can mean
 * "none". A broken rule comes back as a message, and an empty string means that no rule was
 * broken.
 */
#include "tests/xml/XmlDocumentChecker.h"

#include <utility>

namespace {

std::string Where(uint32_t index, const char* what) {
  return "element " + std::to_string(index) + ": " + what;
}

}  // namespace

std::vector<InspectedElement> XmlDocumentChecker::Elements() const {
  std::vector<InspectedElement> elements;
  if (!HasRecords()) {
    return elements;
  }
  uint32_t depth = 1;
  uint32_t current = Record(0).firstChild;
  // The size test ends a walk that would keep collecting elements because the links form a cycle.
  while (current != 0 && elements.size() <= document_.records_.NextUnused()) {
    elements.push_back({current, depth, Record(current)});
    if (Record(current).firstChild != 0) {
      current = Record(current).firstChild;
      ++depth;
      continue;
    }
    // Climbs to the nearest ancestor that has a next sibling; arriving at record 0 ends the outer
    // loop too. In <r><a><b/></a><c/></r> the walk climbs from b (depth 3) to a, then takes c at
    // depth 2.
    while (current != 0 && Record(current).nextSibling == 0) {
      current = Record(current).parent;
      --depth;
    }
    if (current != 0) {
      current = Record(current).nextSibling;
    }
  }
  return elements;
}

std::string XmlDocumentChecker::Check() const {
  if (!HasRecords()) {
    return {};
  }
  const VxString& text = document_.GetText();
  if (Record(0).length != text.size()) {
    return "document length " + std::to_string(Record(0).length) + " != text " + std::to_string(text.size());
  }
  std::string problem = CheckElement(0, 0, static_cast<uint32_t>(text.size()));
  if (problem.empty()) {
    problem = CheckPositions();
  }
  return problem;
}

// Children lie inside [low, high) in order, are linked both ways and name their parent.
std::string XmlDocumentChecker::CheckElement(uint32_t index, uint32_t low, uint32_t high) const {
  const VxString& text = document_.GetText();
  std::vector<std::pair<uint32_t, std::pair<uint32_t, uint32_t>>> pending{{index, {low, high}}};
  uint64_t visited = 0;
  while (!pending.empty()) {
    // Copied rather than referenced, because pop_back destroys the entry while both values are
    // still needed.
    const auto [current, range] = pending.back();
    pending.pop_back();
    if (++visited > document_.records_.NextUnused()) {
      return "more elements than records: a cycle";
    }
    const ElementRecord& record = Record(current);
    uint32_t childLow = range.first;
    uint32_t childHigh = range.second;
    if (current != 0) {
      // The sum is taken in 64 bits so that a damaged record cannot wrap around and seem to fit.
      // This test has to come first, since the ones below index the text with these offsets.
      if (record.start < range.first || uint64_t{record.start} + record.length > range.second) {
        return Where(current, "outside its parent");
      }
      if (record.length < 2 || text[record.start] != u'<' || text[record.End() - 1] != u'>') {
        return Where(current, "does not run from '<' to '>'");
      }
      const uint32_t startTag = record.StartTagLength();
      if (startTag < 2 || startTag > record.length || text[record.start + startTag - 1] != u'>') {
        return Where(current, "start tag length wrong");
      }
      const uint32_t endTag = record.EndTagLength();
      if (endTag != 0 &&
          (startTag + endTag > record.length || text.compare(record.End() - endTag, 2, u"</") != 0)) {
        return Where(current, "end tag length wrong");
      }
      if (endTag == 0 && (record.length != startTag || record.firstChild != 0)) {
        return Where(current, "element without end tag has content");
      }
      if (record.HasNoEndTag() && endTag != 0) {
        return Where(current, "no-end-tag flag with an end tag");
      }
      if ((record.flags & ElementRecord::kIllFormed) != 0) {
        return Where(current, "ill-formed mark on an element");
      }
      // The children's range is the text between the two tags: a 20-character element at offset 0
      // with tags of 6 and 7 leaves [6, 13).
      childLow = record.start + startTag;
      childHigh = record.End() - endTag;
    }
    uint32_t previous = 0;
    uint32_t last = 0;
    for (uint32_t child = record.firstChild; child != 0; child = Record(child).nextSibling) {
      if (Record(child).parent != current) {
        return Where(child, "parent field wrong");
      }
      if (previous != 0 && Record(child).previousSibling != previous) {
        return Where(child, "previous-sibling link wrong");
      }
      if (Record(child).start < childLow) {
        return Where(child, "overlaps its previous sibling or the parent's start tag");
      }
      // The child's own end is not tested here but when it is popped, against the upper bound
      // stored with it.
      pending.push_back({child, {childLow, childHigh}});
      childLow = Record(child).start + Record(child).length;
      previous = last = child;
      if (pending.size() > document_.records_.NextUnused()) {
        return "sibling chain longer than the records: a cycle";
      }
    }
    // The first child's back link holds the last child, so the loop above leaves it out and it is
    // tested once the chain's end is known. An only child points to itself.
    if (record.firstChild != 0 && Record(record.firstChild).previousSibling != last) {
      return Where(current, "first child does not point to the last");
    }
  }
  return {};
}

std::string XmlDocumentChecker::CheckPositions() const {
  // A position of 0 is unset and has no parent to compare.
  if (Main() != 0 && Record(Main()).parent != Parent()) {
    return "main position's parent is not the parent position";
  }
  if (Child() != 0 && Record(Child()).parent != Main()) {
    return "child position's parent is not the main position";
  }
  return {};
}
