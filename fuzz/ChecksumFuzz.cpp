// Every checksum export on the input placed so that its last byte is the last one before a
// page the process may not touch, and again so that its first byte directly follows such a
// page: any access outside bytes[0..count) faults. Both placements must give the same
// result and leave the same bytes; an export that leaves the buffer alone must do so; a
// result uses only its documented bits; and exports that compute the same CRC agree (the
// link CRC-32 is zlib's crc32 byte-swapped).
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "crc/ExportList.h"
#include "crc/LinkedExports.h"
#include "fuzz/FuzzTargets.h"

namespace {

constexpr size_t kMaxBytes = 65536;

constexpr bool ListedInOneOrder() {
  for (size_t i = 0; i < vx::crc::kExports.size(); ++i) {
    if (vx::crc::kExports[i].name != vx::crc::kLinkedExports[i].name) {
      return false;
    }
  }
  return true;
}
static_assert(ListedInOneOrder(),
              "the export list and the linked exports name the same functions in one order");

// [guard page][room for kMaxBytes][guard page], mapped once.
class GuardedRoom {
 public:
  GuardedRoom() {
    page_ = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    room_ = (kMaxBytes + page_ - 1) / page_ * page_;
    void* mapped =
        ::mmap(nullptr, room_ + 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
      FuzzFailure("cannot map the guarded room");
    }
    base_ = static_cast<uint8_t*>(mapped);
    if (::mprotect(base_, page_, PROT_NONE) != 0 ||
        ::mprotect(base_ + page_ + room_, page_, PROT_NONE) != 0) {
      FuzzFailure("cannot protect the guard pages");
    }
  }
  // `count` bytes ending right before the upper guard page.
  uint8_t* AgainstEnd(size_t count) const { return base_ + page_ + room_ - count; }
  // `count` bytes starting right after the lower guard page.
  uint8_t* AgainstStart() const { return base_ + page_; }

 private:
  size_t page_ = 0;
  size_t room_ = 0;
  uint8_t* base_ = nullptr;
};

struct Call {
  uint32_t result;
  const uint8_t* bytes;
};

Call CallAt(vx::crc::ExportFunction function, uint8_t* at, const uint8_t* input, size_t count) {
  std::memcpy(at, input, count);
  return {static_cast<uint32_t>(function(at, static_cast<uint32_t>(count))), at};
}

uint32_t ResultOf(std::string_view name, const uint8_t* input, size_t count, uint8_t* at) {
  for (const vx::crc::LinkedExport& linked : vx::crc::kLinkedExports) {
    if (linked.name == name) {
      return CallAt(linked.function, at, input, count).result;
    }
  }
  FuzzFailure("no such export");
}

void CheckRelations(const uint8_t* input, size_t count, uint8_t* at) {
  const uint32_t link32 = ResultOf("PCIExpressLCRC32", input, count, at);
  const auto zlib = static_cast<uint32_t>(::crc32(0, input, static_cast<uInt>(count)));
  if (link32 != __builtin_bswap32(zlib)) {
    FuzzFailure("PCIExpressLCRC32 is not zlib's crc32 byte-swapped");
  }
  if (count > 0 && count % 4 == 0 && ResultOf("SASCRC32", input, count, at) != link32) {
    FuzzFailure("SASCRC32 differs from PCIExpressLCRC32");
  }
  if (ResultOf("PCIExpressLCRC16", input, count, at) != ResultOf("Infiniband16bCRC", input, count, at)) {
    FuzzFailure("PCIExpressLCRC16 differs from Infiniband16bCRC");
  }
}

}  // namespace

int FuzzChecksumExports(const uint8_t* data, size_t size) {
  static const GuardedRoom room;
  const size_t count = std::min(size, kMaxBytes);
  for (size_t i = 0; i < vx::crc::kExports.size(); ++i) {
    const vx::crc::ExportInfo& info = vx::crc::kExports[i];
    const vx::crc::ExportFunction function = vx::crc::kLinkedExports[i].function;
    const Call atEnd = CallAt(function, room.AgainstEnd(count), data, count);
    uint8_t* const startCopy = room.AgainstStart();
    // The room holds both copies only when they do not overlap; else the first is checked now.
    const bool apart = atEnd.bytes >= startCopy + count;
    if (!apart && !info.changesBuffer && std::memcmp(atEnd.bytes, data, count) != 0) {
      FuzzFailure("an export changed a buffer it must leave alone");
    }
    const uint32_t endResult = atEnd.result;
    const Call atStart = CallAt(function, startCopy, data, count);
    if (atStart.result != endResult || (apart && std::memcmp(atStart.bytes, atEnd.bytes, count) != 0)) {
      FuzzFailure("an export answers differently at another address");
    }
    if (!info.changesBuffer && std::memcmp(atStart.bytes, data, count) != 0) {
      FuzzFailure("an export changed a buffer it must leave alone");
    }
    if (info.resultBits < 32 && (endResult >> info.resultBits) != 0) {
      FuzzFailure("a result uses more bits than the export documents");
    }
    if (function(nullptr, static_cast<uint32_t>(count) + 1) != 0) {
      FuzzFailure("a null buffer does not answer 0");
    }
  }
  CheckRelations(data, count, room.AgainstEnd(count));
  return 0;
}

VX_FUZZ_TARGET(FuzzChecksumExports)
