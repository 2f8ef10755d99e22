#pragma once
// The emulated host's system object for one add-in instance, driven by hand: handed to a
// connection object, or its interfaces to an add-in base built by the test. What the host
// was asked is read from the host's record.
#include <optional>
#include <vector>

#include "services/CvxProbeAddInBase.h"
#include "sim/host/EmulatedHost.h"

// Which host interfaces the system object offers.
struct HostOffers {
  bool system = true;
  bool system2 = true;
  bool system3 = true;
};

// The emulated host and the system object of one instance, of which the test holds one
// reference; the object outlives the host side while the connection holds it.
class HostObject {
 public:
  static constexpr char16_t kStoreKey[] = u"V7108";

  explicit HostObject(HostOffers offers = {}) : offers_(offers) {
    host.Answers().offerSystem = offers.system;
    host.OfferSystem2(offers.system2);
    host.OfferSystem3(offers.system3);
    object_ = host.NewSystemObject(kStoreKey);
  }
  ~HostObject() { object_->Release(); }
  HostObject(const HostObject&) = delete;
  HostObject& operator=(const HostObject&) = delete;

  IvxProbeSystem* System() const { return object_; }
  IvxProbeSystem2* System2() const { return object_; }
  // The interfaces the host offers, as a connection hands them to the add-in it builds.
  HostInterfaces Interfaces() const {
    return {offers_.system ? System() : nullptr, offers_.system2 ? System2() : nullptr,
            offers_.system3 ? static_cast<IvxProbeSystem3*>(object_) : nullptr};
  }
  // The references the add-in holds beyond the test's own.
  int32_t HeldReferences() const { return object_->References() - 1; }
  int32_t WindowHandle(const VxString& title) const { return object_->WindowHandle(title); }

  const std::vector<sim::RecordEntry>& Calls() const { return host.Record().Entries(); }
  std::vector<sim::Message> Messages() const { return host.Record().Messages(); }

  const VxString* StoredString(const VxString& name) const {
    return host.Configuration().FindString(kStoreKey, name);
  }
  std::optional<int32_t> StoredLong(const VxString& name) const {
    const int32_t* value = host.Configuration().FindLong(kStoreKey, name);
    return value ? std::optional<int32_t>(*value) : std::nullopt;
  }

  sim::EmulatedHost host;

 private:
  HostOffers offers_;
  sim::ProbeSystemObject* object_;
};
