#pragma once
// Gives a test the registry keys of a registry file's text (sections and string values of the
// registry editor's export format) for the lifetime of the object. The build chooses how:
// on Linux the registry stand-in is pointed at a file of the test's own (TestRegistry.cpp);
// on Windows the keys are written into the system registry, HKEY_CLASSES_ROOT and
// HKEY_LOCAL_MACHINE mapped onto a scratch key of the test's own (win32/TestRegistry.cpp).
#include <memory>
#include <string>

class TestRegistry {
 public:
  explicit TestRegistry(const std::string& body);
  ~TestRegistry();
  TestRegistry(const TestRegistry&) = delete;
  TestRegistry& operator=(const TestRegistry&) = delete;

 private:
  struct State;
  std::unique_ptr<State> state_;
};
