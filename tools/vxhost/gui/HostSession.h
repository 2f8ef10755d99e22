#pragma once
// What the host window drives: the emulated host with its analyzer modules, the simulated
// probe cabled to them, and the add-in instance. vxhost's bench session is one.
#include <string>

#include "sim/host/EmulatedHost.h"
#include "sim/probe/SimProbe.h"

namespace vxhost {

class HostSession {
 public:
  virtual ~HostSession() = default;

  virtual sim::EmulatedHost& Host() = 0;
  virtual sim::SimProbe& Probe() = 0;
  // The add-in instance: null before the first one and after EndInstance.
  virtual sim::AddInInstance* Instance() const = 0;
  // A new instance from the add-in library; false with a one-line reason.
  virtual bool NewInstance(std::string& error) = 0;
  virtual void EndInstance() = 0;  // Terminate, then the host's final release

  // The host configuration store to and from a file; false with a one-line reason (a failed
  // load leaves the store as it was).
  virtual bool SaveStore(const std::string& path, std::string& error) const = 0;
  virtual bool LoadStore(const std::string& path, std::string& error) = 0;
};

}  // namespace vxhost
