/*
 * Tests the update of the probe's flash through registers 5 and 18. Register 5 takes the commands
 * and answers the status, while register 18 takes hex records one at a time. An update runs as
 * erase, write pass, verify pass, and each step must be polled until idle before the next. The
 * fixture wraps these steps and returns the final status, so that a test can compare it with a
 * single error bit or with 0.
 */
#include <gtest/gtest.h>

#include "tests/support/ProbeBus.h"

namespace simprobe_test {
namespace {

// Bits of the status read from register 5.
constexpr uint8_t kBusy = 1, kEraseError = 2, kWriteError = 4, kVerifyError = 8;

// Builds an Intel HEX record in binary form: length, address high byte first, type, data,
// checksum. The checksum brings the sum of all bytes to 0 modulo 256, so Record(1, 0, {}) gives 00
// 00 00 01 FF. The length is one byte, so data must not exceed 255 bytes.
std::vector<uint8_t> Record(uint8_t type, uint16_t address, std::vector<uint8_t> data) {
  std::vector<uint8_t> record;
  record.reserve(data.size() + 5);
  record.push_back(static_cast<uint8_t>(data.size()));
  record.push_back(static_cast<uint8_t>(address >> 8));
  record.push_back(static_cast<uint8_t>(address));
  record.push_back(type);
  for (uint8_t byte : data) record.push_back(byte);
  uint8_t sum = 0;
  for (uint8_t byte : record) sum = static_cast<uint8_t>(sum + byte);
  record.push_back(static_cast<uint8_t>(-sum));
  return record;
}

const std::vector<std::vector<uint8_t>> kBits = {
    Record(4, 0, {0x00, 0x01}),  // extended linear address 0x10000
    Record(0, 0x0010, {0xDE, 0xAD, 0xBE, 0xEF}),
    Record(0, 0x0014, {0x01, 0x02}),
    Record(1, 0, {}),
};

class SimProbeFlash : public ::testing::Test {
 protected:
  // Polls register 5 every 20 ms until idle; answers the status, or nullopt on a time-out.
  std::optional<uint8_t> WaitIdle() {
    for (int poll = 0; poll < 10; ++poll) {
      bench.Wait(20);
      const auto status = bus.Read(5);
      // Only the busy bit keeps the loop going; error bits are handed to the caller with the idle
      // status.
      if (!(*status & kBusy)) return static_cast<uint8_t>(*status);
    }
    return std::nullopt;
  }

  // An erase has two halves: 0 starts it and 2 finishes it after the long wait. The status turns
  // idle only some time after the finish, hence the polling.
  std::optional<uint8_t> Erase() {
    EXPECT_TRUE(bus.Write(5, 0));
    bench.Wait(240000);
    EXPECT_TRUE(bus.Write(5, 2));
    return WaitIdle();
  }

  // A write (4) or verify (6) pass that waits for idle after every non-data record.
  uint8_t Pass(uint8_t command, const std::vector<std::vector<uint8_t>>& records,
               bool waitAfterNonData = true) {
    EXPECT_TRUE(bus.Write(5, command));
    for (const auto& record : records) {
      EXPECT_TRUE(bus.WriteBytes(18, record));
      // Byte 3 is the record type and 0 means data. Other records leave the flash busy for a
      // while, and a record sent during that time makes the pass fail.
      if (waitAfterNonData && record[3] != 0) {
        EXPECT_TRUE(WaitIdle());
      }
    }
    const auto status = WaitIdle();
    EXPECT_TRUE(bus.Write(5, 8));
    // A time-out becomes 0xFF, which equals neither 0 nor any single error bit, so the caller's
    // comparison fails.
    return status.value_or(0xFF);
  }

  ProbeBench bench;
  ProbeBus bus = bench.Bus();
};

TEST_F(SimProbeFlash, UpdateErasesWritesAndVerifiesTheBits) {
  EXPECT_TRUE(bench.probe->FlashHoldsBits());
  EXPECT_EQ(Erase(), 0);
  EXPECT_FALSE(bench.probe->FlashHoldsBits());
  // Bit 0x08 of register 4 tells that the flash holds bits. It is clear after the erase and
  // returns after the write pass.
  EXPECT_EQ(bus.Read(4), 0u);  // nothing to load from

  EXPECT_EQ(Pass(4, kBits), 0);
  // The type 4 record supplies the upper address half 0x0001, so offset 0x0010 lands at 0x10010.
  // The second data record ends at 0x10015, and the byte after it stays erased.
  EXPECT_EQ(bench.probe->FlashByte(0x10010), 0xDE);
  EXPECT_EQ(bench.probe->FlashByte(0x10015), 0x02);
  EXPECT_EQ(bench.probe->FlashByte(0x10016), 0xFF);
  EXPECT_TRUE(bench.probe->FlashHoldsBits());
  EXPECT_EQ(bus.Read(4), 0x08u);

  EXPECT_EQ(Pass(6, kBits), 0);
  const auto& stats = bench.probe->Flash();
  EXPECT_EQ(stats.erases, 1u);
  EXPECT_EQ(stats.recordsWritten, 4u);
  EXPECT_EQ(stats.recordsVerified, 4u);
  // Records of each type count, but only data records add bytes: 4 + 2 = 6.
  EXPECT_EQ(stats.dataBytesWritten, 6u);
}

TEST_F(SimProbeFlash, EraseIsBusyUntilItsTimeAfterTheFinishAndCanReportErrors) {
  ASSERT_TRUE(bus.Write(5, 0));
  EXPECT_EQ(bus.Read(5), kBusy);
  // Time alone does not end an erase; without the finish command it stays busy even after ten
  // minutes.
  bench.Wait(600000);
  EXPECT_EQ(bus.Read(5), kBusy);  // not finished yet
  bench.probe->config().flashEraseMs = 100;
  ASSERT_TRUE(bus.Write(5, 2));
  EXPECT_EQ(bus.Read(5), kBusy);
  bench.Wait(99);
  EXPECT_EQ(bus.Read(5), kBusy);
  bench.Wait(1);
  EXPECT_EQ(bus.Read(5), 0u);

  // A positive number is used up by one per erase, so the third attempt succeeds. A negative
  // number does not run out, as the eight attempts below show.
  bench.probe->faults().eraseErrors = 2;
  EXPECT_EQ(Erase(), kEraseError);
  EXPECT_EQ(Erase(), kEraseError);
  EXPECT_EQ(Erase(), 0);
  bench.probe->faults().eraseErrors = -1;
  for (int attempt = 0; attempt < 8; ++attempt) EXPECT_EQ(Erase(), kEraseError);
}

TEST_F(SimProbeFlash, WritePassErrors) {
  struct Case {
    const char* what;
    std::vector<std::vector<uint8_t>> records;
    uint32_t faultAtRecord;
  };
  auto badChecksum = Record(0, 0, {1, 2});
  badChecksum.back() ^= 1;
  // The short record announces four data bytes but ends after its type. The one beyond the flash
  // selects upper half 0x0100, which is address 0x1000000. The injected case sends good records
  // and fails at the second one.
  const Case kCases[] = {
      {"bad checksum", {badChecksum, Record(1, 0, {})}, 0},
      {"short record", {{0x04, 0x00, 0x00, 0x00, 0x01}}, 0},
      {"beyond the flash", {Record(4, 0, {0x01, 0x00}), Record(0, 0, {1})}, 0},
      {"injected", kBits, 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an erased flash, so an earlier pass cannot cause the write error.
    EXPECT_EQ(Erase(), 0);
    bench.probe->faults().writeErrorAtRecord = c.faultAtRecord;
    EXPECT_EQ(Pass(4, c.records), kWriteError);
    EXPECT_FALSE(bench.probe->FlashHoldsBits());
  }
}

TEST_F(SimProbeFlash, RecordsNeedTheFlashIdleAfterANonDataRecord) {
  EXPECT_EQ(Erase(), 0);
  EXPECT_EQ(Pass(4, kBits, /*waitAfterNonData=*/false), kWriteError);
}

TEST_F(SimProbeFlash, WritingOverUnerasedBitsFails) {
  EXPECT_EQ(Erase(), 0);
  EXPECT_EQ(Pass(4, kBits), 0);
  // Address 0x10010 holds 0xDE, and writing 0xFF would have to set its zero bits again, which
  // takes an erase.
  EXPECT_EQ(Pass(4, {Record(4, 0, {0x00, 0x01}), Record(0, 0x0010, {0xFF})}), kWriteError);
  bench.probe->faults().eraseErrors = 1;  // a failed erase leaves the old bits
  EXPECT_EQ(Erase(), kEraseError);
  EXPECT_EQ(bench.probe->FlashByte(0x10010), 0xDE);
}

TEST_F(SimProbeFlash, VerifyPassReportsMismatchAndInjectedErrors) {
  EXPECT_EQ(Erase(), 0);
  EXPECT_EQ(Pass(4, kBits), 0);
  EXPECT_EQ(Pass(6, {Record(4, 0, {0x00, 0x01}), Record(0, 0x0010, {0xDE, 0xAD, 0xBE, 0xEE})}), kVerifyError);
  // Record 4 is the end record and carries no data, so the error can only come from the injection.
  bench.probe->faults().verifyErrorAtRecord = 4;
  EXPECT_EQ(Pass(6, kBits), kVerifyError);
  bench.probe->ClearFaults();
  EXPECT_EQ(Pass(6, kBits), 0);
  EXPECT_TRUE(bench.probe->FlashHoldsBits());  // verifying changes nothing
}

TEST_F(SimProbeFlash, RecordsOutsideAPassAreIgnored) {
  // Neither command 4 nor 6 came first, so the record is counted but its 0x00 is not stored.
  ASSERT_TRUE(bus.WriteBytes(18, Record(0, 0, {0})));
  EXPECT_EQ(bench.probe->Flash().recordsOutsidePass, 1u);
  EXPECT_EQ(bench.probe->FlashByte(0), 0xFF);
}

}  // namespace
}  // namespace simprobe_test
