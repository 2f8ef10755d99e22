#pragma once
// One element of a document: eight 32-bit words that point into the document text.
#include <cstdint>

struct ElementRecord {
  static constexpr uint32_t kStartTagBits = 22;
  static constexpr uint32_t kMaxStartTagLength = (1u << kStartTagBits) - 1;       // 4,194,303
  static constexpr uint32_t kMaxEndTagLength = (1u << (32 - kStartTagBits)) - 1;  // 1,023
  // Has a start tag but neither an end tag nor the empty-element form (left open).
  static constexpr uint32_t kNoEndTag = 0x100000;
  // On the document record only: the text is not well formed.
  static constexpr uint32_t kIllFormed = 0x800000;

  uint32_t start;       // offset of the '<'
  uint32_t length;      // '<' of the start tag to the '>' of the end tag (or of the start tag)
  uint32_t tagLengths;  // start tag in the low 22 bits, end tag in the high 10 bits
  uint32_t flags;
  uint32_t parent;  // 0 = document level
  uint32_t firstChild;
  uint32_t nextSibling;      // 0 = last; chains the free list for released records
  uint32_t previousSibling;  // of the first child: the last child

  uint32_t StartTagLength() const { return tagLengths & kMaxStartTagLength; }
  uint32_t EndTagLength() const { return tagLengths >> kStartTagBits; }
  void SetTagLengths(uint32_t startTag, uint32_t endTag) {
    tagLengths = (startTag & kMaxStartTagLength) | (endTag << kStartTagBits);
  }
  bool HasNoEndTag() const { return (flags & kNoEndTag) != 0; }
  bool IsEmptyElementTag() const { return EndTagLength() == 0 && !HasNoEndTag(); }
  uint32_t End() const { return start + length; }
};
static_assert(sizeof(ElementRecord) == 32);
