#pragma once
// The start tags the parser has open, innermost last. Names are ranges of the parsed text,
// so nothing is copied. A deep stack gets an index by name so that end tags which match
// nothing near the top cost no scan of the whole stack.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/Text.h"

class XmlOpenTagStack {
 public:
  struct Entry {
    uint32_t nameOffset;
    uint32_t nameLength;
    uint32_t offset;  // of the start tag's '<'
    uint32_t record;
  };
  static constexpr size_t kNone = static_cast<size_t>(-1);

  explicit XmlOpenTagStack(VxStringView text);
  ~XmlOpenTagStack();
  XmlOpenTagStack(const XmlOpenTagStack&) = delete;
  XmlOpenTagStack& operator=(const XmlOpenTagStack&) = delete;

  bool Empty() const { return entries_.empty(); }
  size_t Size() const { return entries_.size(); }
  const Entry& Top() const { return entries_.back(); }
  const Entry& operator[](size_t depth) const { return entries_[depth]; }
  VxStringView NameOf(const Entry& entry) const {
    return VxStringView(text_.data() + entry.nameOffset, entry.nameLength);
  }

  void Push(const Entry& entry) {
    if (entries_.size() == entries_.capacity() || indexed_) {
      PushSlowly(entry);
      return;
    }
    entries_.push_back(entry);
  }
  void Pop() {
    if (indexed_) {
      PopIndexed();
      return;
    }
    entries_.pop_back();
  }
  // Depth of the innermost entry whose name matches the end tag name `given`, or kNone.
  size_t FindInnermost(VxStringView given);

 private:
  static constexpr size_t kIndexedDepth = 64;

  void PushSlowly(const Entry& entry);  // growing the room, or indexing the entry
  void PopIndexed();
  size_t ScanInnermost(VxStringView given) const;
  size_t LookUpInnermost(VxStringView given) const;
  void BuildIndex();
  void DropIndex();
  void IndexEntry(size_t depth);

  VxStringView text_;
  std::vector<Entry> entries_;
  // While indexed: per entry its name's hash and the next entry below with that hash.
  bool indexed_ = false;
  std::vector<uint64_t> hashes_;
  std::vector<size_t> below_;
  std::unordered_map<uint64_t, size_t> innermost_;
};
