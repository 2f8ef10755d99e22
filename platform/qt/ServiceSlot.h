#pragma once
// A replaceable service: the windows call Current(); a test installs its own object for a
// scope with ScopedService and the default comes back when the scope ends.
#include <utility>

template <class Service>
class ServiceSlot {
 public:
  // The installed service, else the default one.
  static Service& Current() { return installed() != nullptr ? *installed() : Service::Default(); }
  // Installs service (null: the default) and answers the one it replaces.
  static Service* Install(Service* service) { return std::exchange(installed(), service); }

 private:
  static Service*& installed() {
    static Service* service = nullptr;
    return service;
  }
};

template <class Service>
class ScopedService {
 public:
  explicit ScopedService(Service& service) : previous_(ServiceSlot<Service>::Install(&service)) {}
  ~ScopedService() { ServiceSlot<Service>::Install(previous_); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  Service* previous_;
};
