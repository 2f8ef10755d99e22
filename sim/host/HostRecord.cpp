#include "sim/host/HostRecord.h"

#include <algorithm>

namespace sim {

void HostRecord::Add(RecordEntry entry) {
  entries_.push_back(std::move(entry));
  // The listener gets a reference into the vector, good only until the next Add or Clear.
  if (listener_) listener_->OnCall(entries_.back());
}

// Attempts count whether they succeed or not, bytes only on success: a failed write adds one to
// writes and one to failures.
void HostRecord::CountI2c(const I2cTransfer& transfer) {
  switch (transfer.method) {
    case HostMethod::SelectChip:
      ++i2c_.selects;
      break;
    case HostMethod::ConfigureI2c:
      ++i2c_.configures;
      break;
    case HostMethod::I2cWrite:
      ++i2c_.writes;
      if (transfer.ok) i2c_.bytesWritten += transfer.transferred;
      break;
    case HostMethod::I2cRead:
      ++i2c_.reads;
      if (transfer.ok) i2c_.bytesRead += transfer.transferred;
      break;
    default:
      break;
  }
  if (!transfer.ok) ++i2c_.failures;
}

// The listener and the I2C recording switch stay as they were.
void HostRecord::Clear() {
  entries_.clear();
  i2c_ = {};
}

size_t HostRecord::Count(HostMethod method) const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [method](const RecordEntry& entry) { return entry.method == method; }));
}

}  // namespace sim
