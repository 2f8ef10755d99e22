#include "xml/XmlRecordTable.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {
constexpr uint32_t kMaxSegments = 65536;

// Per thread, the storage of a small one-segment table that is no longer needed (the
// segment and the pointer table): the next table takes it over, so that parsing one small
// document after another allocates nothing for records.
constexpr uint32_t kSpareLimit = 8192;
struct SpareStorage {
  std::vector<std::unique_ptr<ElementRecord[]>> segments;  // one segment, or none
  uint32_t room = 0;
  ~SpareStorage();
};
// Trivially destructible, so tables destroyed after the thread's spare can still ask.
thread_local bool spareAlive = true;
thread_local SpareStorage spare;
SpareStorage::~SpareStorage() { spareAlive = false; }

}  // namespace

void XmlRecordTable::KeepFirstSegmentStorage() {
  if (segments_.empty() || !spareAlive) {
    return;
  }
  if (segments_.size() == 1 && lastSegmentRoom_ <= kSpareLimit && lastSegmentRoom_ > spare.room) {
    spare.segments.swap(segments_);
    spare.room = lastSegmentRoom_;
  }
}

void XmlRecordTable::Clear() {
  KeepFirstSegmentStorage();
  segments_.clear();
  first_ = nullptr;
  lastSegmentSize_ = 0;
  lastSegmentRoom_ = 0;
  capacity_ = 0;
  freeList_ = 0;
  nextUnused_ = 0;
}

void XmlRecordTable::Reset(uint32_t capacity) {
  Clear();
  nextUnused_ = 1;
  uint64_t remaining = std::max<uint32_t>(capacity, 1);
  while (remaining > 0) {
    const auto size = static_cast<uint32_t>(std::min<uint64_t>(remaining, kSegmentSize));
    AddSegment(size);
    remaining -= size;
  }
  (*this)[0] = ElementRecord{};
}

uint32_t XmlRecordTable::TakeSlowly() {
  uint32_t index = freeList_;
  if (index != 0) {
    freeList_ = (*this)[index].nextSibling;
  } else {
    if (nextUnused_ == capacity_) {
      Grow();
    }
    index = nextUnused_++;
  }
  (*this)[index] = ElementRecord{};
  return index;
}

void XmlRecordTable::Release(uint32_t index) {
  (*this)[index].nextSibling = freeList_;
  freeList_ = index;
}

// Grows by half the records in use, completing a partly used last segment before a new
// one is begun, so that a full segment is never moved.
void XmlRecordTable::Grow() {
  const uint32_t growth = std::max<uint32_t>(nextUnused_ / 2, 1);
  if (lastSegmentSize_ < kSegmentSize) {
    ResizeLastSegment(
        static_cast<uint32_t>(std::min<uint64_t>(uint64_t{lastSegmentSize_} + growth, kSegmentSize)));
    return;
  }
  if (segments_.size() >= kMaxSegments) {
    throw std::bad_alloc();  // 2^32 records: more than any text of this program can hold
  }
  AddSegment(std::min(growth, kSegmentSize));
}

void XmlRecordTable::AddSegment(uint32_t size) {
  if (segments_.empty() && spareAlive && spare.room >= size) {
    segments_.swap(spare.segments);
    lastSegmentRoom_ = spare.room;
    spare.room = 0;
  } else {
    // The pointer table grows to twice the new segment's number plus 4 entries.
    if (segments_.size() == segments_.capacity()) {
      segments_.reserve(2 * segments_.size() + 4);
    }
    segments_.push_back(std::make_unique_for_overwrite<ElementRecord[]>(size));
    lastSegmentRoom_ = size;
  }
  first_ = segments_.front().get();
  lastSegmentSize_ = size;
  capacity_ += size;
}

void XmlRecordTable::ResizeLastSegment(uint32_t size) {
  if (size <= lastSegmentRoom_) {
    capacity_ += size - lastSegmentSize_;
    lastSegmentSize_ = size;
    return;
  }
  auto grown = std::make_unique_for_overwrite<ElementRecord[]>(size);
  std::memcpy(grown.get(), segments_.back().get(), sizeof(ElementRecord) * lastSegmentSize_);
  segments_.back() = std::move(grown);
  first_ = segments_.front().get();
  capacity_ += size - lastSegmentSize_;
  lastSegmentSize_ = size;
  lastSegmentRoom_ = size;
}
