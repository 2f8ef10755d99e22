#include "xml/XmlTreeBuilder.h"

#include "platform/Format.h"
#include "xml/XmlNames.h"
#include "xml/XmlScanner.h"

namespace {
int32_t AsNumber(uint32_t offset) { return static_cast<int32_t>(offset); }
}  // namespace

XmlTreeBuilder::XmlTreeBuilder(VxStringView text, XmlRecordTable& records, VxString& error)
    : text_(text), records_(records), error_(error), open_(text) {}

// Everything this loop calls is inlined into it, the scanner's node scan above all: the
// parse of markup-dense text is dominated by the calls between builder and scanner otherwise.
[[gnu::flatten]] uint32_t XmlTreeBuilder::Build(uint32_t parent) {
  parent_ = parent;
  current_ = parent;
  first_ = 0;
  XmlScanner scanner(text_);
  for (;;) {
    scanner.SkipCharacterData();
    const XmlNode& node = scanner.Next();
    switch (node.kind) {
      case XmlNodeKind::StartTag:
        OpenElement(node);
        break;
      case XmlNodeKind::EndTag:
        EndElement(node);
        break;
      case XmlNodeKind::Error: {
        MarkIllFormed();
        const bool firstOverLimit = node.overLimit && overLimit_.empty();
        if (WantsMessage() || firstOverLimit) {
          const VxString message = FormatText(node.errorFormat, node.errorSubject, AsNumber(node.offset));
          if (firstOverLimit) {
            overLimit_ = message;
          }
          if (WantsMessage()) {
            Report(message);
          }
        }
        break;
      }
      case XmlNodeKind::EndOfText:
        if (!open_.Empty()) {
          MarkIllFormed();
          if (WantsMessage()) {
            Report(FormatText(u"Element '%s' at offset %d not ended", open_.NameOf(open_.Top()),
                              AsNumber(open_.Top().offset)));
          }
          CloseOpenElementsAbove(XmlOpenTagStack::kNone, parent_);
        }
        return first_;
      default:
        break;
    }
  }
}

void XmlTreeBuilder::OpenElement(const XmlNode& node) {
  const uint32_t element = records_.Take();
  if (first_ == 0) {
    first_ = element;
  }
  AppendChild(current_, element);
  ElementRecord& record = records_[element];
  record.start = node.offset;
  // The record starts out covering its start tag alone, which is final for an empty element:
  // "<a/>" keeps length 4. For others the length is set again on closing.
  record.SetTagLengths(node.length, 0);
  record.length = node.length;
  if (!node.emptyElement) {
    open_.Push({node.nameOffset, node.nameLength, node.offset, element});
    current_ = element;
  }
}

void XmlTreeBuilder::EndElement(const XmlNode& node) {
  const VxStringView name(text_.data() + node.nameOffset, node.nameLength);
  if (!open_.Empty() && xml::NameMatches(open_.NameOf(open_.Top()), name)) {
    EndInnermost(node);
    return;
  }
  const size_t matched = open_.Empty() ? XmlOpenTagStack::kNone : open_.FindInnermost(name);
  MarkIllFormed();
  if (matched == XmlOpenTagStack::kNone) {
    if (WantsMessage()) {
      Report(FormatText(u"No start tag for end tag '%s' at offset %d", name, AsNumber(node.offset)));
    }
    return;
  }
  if (WantsMessage()) {
    const XmlOpenTagStack::Entry& innermost = open_.Top();
    Report(FormatText(u"End tag '%s' at offset %d does not match start tag '%s' at offset %d", name,
                      AsNumber(node.offset + 1), open_.NameOf(innermost), AsNumber(innermost.offset)));
  }
  CloseOpenElementsAbove(matched, open_[matched].record);
  EndInnermost(node);
}

void XmlTreeBuilder::EndInnermost(const XmlNode& node) {
  ElementRecord& record = records_[open_.Top().record];
  // From the element's '<' through the end tag's '>': in "<a>hi</a>" that is 5 + 4 - 0 = 9.
  record.length = node.offset + node.length - record.start;
  record.SetTagLengths(record.StartTagLength(), node.length);
  open_.Pop();
  current_ = open_.Empty() ? parent_ : open_.Top().record;
}

// Closes every element open above `depth` (all of them for kNone), innermost first; their
// children move out behind them, so in the end all of them are children of `container`.
void XmlTreeBuilder::CloseOpenElementsAbove(size_t depth, uint32_t container) {
  // At least one element must be open above `depth`, because open_[keep] is read before the loop.
  const size_t keep = depth == XmlOpenTagStack::kNone ? 0 : depth + 1;
  const uint32_t outermost = open_[keep].record;
  while (open_.Size() > keep) {
    CloseWithoutEndTag(open_.Top().record);
    open_.Pop();
  }
  // The outermost closed element was its parent's last child, so everything now behind it was
  // moved out.
  for (uint32_t moved = records_[outermost].nextSibling; moved != 0; moved = records_[moved].nextSibling) {
    records_[moved].parent = container;
  }
  current_ = container;
}

// The element is its parent's last child while it is open, so its children can be spliced
// in right behind it; their parent fields are fixed by the caller.
void XmlTreeBuilder::CloseWithoutEndTag(uint32_t element) {
  ElementRecord& record = records_[element];
  const uint32_t startTag = record.StartTagLength();
  record.SetTagLengths(startTag, 0);
  record.flags |= ElementRecord::kNoEndTag;
  record.length = startTag;
  const uint32_t first = record.firstChild;
  if (first == 0) {
    return;
  }
  // Must be read before the splice overwrites this link, which leads to the last child.
  const uint32_t last = records_[first].previousSibling;
  record.firstChild = 0;
  record.nextSibling = first;
  records_[first].previousSibling = element;
  records_[records_[record.parent].firstChild].previousSibling = last;
}

// The first child's previousSibling holds the last child, so appending needs no walk. With
// children 5, 6, 7, record 5 points back to 7; adding 8 links 7 to 8 and 5 back to 8. An only
// child points back to itself.
void XmlTreeBuilder::AppendChild(uint32_t parent, uint32_t child) {
  ElementRecord& record = records_[child];
  record.parent = parent;
  ElementRecord& container = records_[parent];
  if (container.firstChild == 0) {
    container.firstChild = child;
    record.previousSibling = child;
    return;
  }
  ElementRecord& first = records_[container.firstChild];
  const uint32_t last = first.previousSibling;
  records_[last].nextSibling = child;
  record.previousSibling = last;
  first.previousSibling = child;
}

void XmlTreeBuilder::MarkIllFormed() { records_[parent_].flags |= ElementRecord::kIllFormed; }

// Overwrites whatever is there, so callers check WantsMessage() first to keep the earliest
// message.
void XmlTreeBuilder::Report(const VxString& message) { error_ = message; }
