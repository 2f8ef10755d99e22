#include "xml/XmlRecordTable.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {
constexpr uint32_t kMaxSegments = 65536;

// Per thread, the storage of a small first segment that a table no longer needs: the next
// table takes it, so that parsing one small document after another allocates no records.
constexpr uint32_t kSpareLimit = 8192;
struct SpareStorage {
  std::unique_ptr<ElementRecord[]> records;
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
  const uint32_t room = segments_.size() == 1 ? lastSegmentRoom_ : kSegmentSize;
  if (room <= kSpareLimit && room > spare.room) {
    spare.records = std::move(segments_.front());
    spare.room = room;
  }
}

void XmlRecordTable::Clear() {
  KeepFirstSegmentStorage();
  segments_.clear();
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

uint32_t XmlRecordTable::Take() {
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
  // The pointer table grows to twice the new segment's number plus 4 entries.
  if (segments_.size() == segments_.capacity()) {
    segments_.reserve(2 * segments_.size() + 4);
  }
  if (segments_.empty() && spareAlive && spare.room >= size) {
    segments_.push_back(std::move(spare.records));
    lastSegmentRoom_ = spare.room;
    spare.room = 0;
  } else {
    segments_.push_back(std::make_unique_for_overwrite<ElementRecord[]>(size));
    lastSegmentRoom_ = size;
  }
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
  capacity_ += size - lastSegmentSize_;
  lastSegmentSize_ = size;
  lastSegmentRoom_ = size;
}
