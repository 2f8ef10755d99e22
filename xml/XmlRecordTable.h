#pragma once
// The element records of one document, in segments of 65,536 records. A record's index
// (segment number in the upper 16 bits, slot in the lower) stays valid while the table
// lives; references to records do not survive a Take(), which may move the last segment.
#include <cstdint>
#include <memory>
#include <vector>

#include "xml/ElementRecord.h"

class XmlRecordTable {
 public:
  static constexpr uint32_t kSegmentSize = 65536;

  XmlRecordTable() = default;
  ~XmlRecordTable() { Clear(); }
  XmlRecordTable(const XmlRecordTable&) = delete;
  XmlRecordTable& operator=(const XmlRecordTable&) = delete;

  // Drops every record and allocates room for `capacity` records; record 0 (the document
  // record) is zeroed and the next unused record is 1.
  void Reset(uint32_t capacity);
  // Drops every record; a table without records answers no search.
  void Clear();
  bool HasRecords() const { return !segments_.empty(); }

  // The first segment, which holds every record of most documents, is reached directly.
  ElementRecord& operator[](uint32_t index) {
    return index < kSegmentSize ? first_[index] : segments_[index >> 16][index & 0xFFFF];
  }
  const ElementRecord& operator[](uint32_t index) const {
    return index < kSegmentSize ? first_[index] : segments_[index >> 16][index & 0xFFFF];
  }

  // A zeroed record from the free list or, failing that, the next unused one.
  uint32_t Take() {
    if (freeList_ != 0 || nextUnused_ == capacity_) {
      return TakeSlowly();
    }
    const uint32_t index = nextUnused_++;
    (*this)[index] = ElementRecord{};
    return index;
  }
  // Returns a record to the free list (chained through its next-sibling field).
  void Release(uint32_t index);

  uint64_t Capacity() const { return capacity_; }
  uint32_t NextUnused() const { return nextUnused_; }

 private:
  uint32_t TakeSlowly();
  void Grow();
  void AddSegment(uint32_t size);
  void ResizeLastSegment(uint32_t size);
  void KeepFirstSegmentStorage();

  std::vector<std::unique_ptr<ElementRecord[]>> segments_;
  ElementRecord* first_ = nullptr;  // segments_[0]
  uint32_t lastSegmentSize_ = 0;
  uint32_t lastSegmentRoom_ = 0;  // records the last segment's storage holds
  uint64_t capacity_ = 0;
  uint32_t nextUnused_ = 0;
  uint32_t freeList_ = 0;
};
