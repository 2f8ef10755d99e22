// The emulated host's configuration file. Bytes read as a file must either load, and then
// save and load again to the same store and the same text, or fail with a reason and leave
// the store as it was. Bytes read as a script of stores with any names and texts must
// survive save -> load unchanged. Every few inputs go through a real file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/FuzzTargets.h"
#include "sim/host/HostConfigStore.h"

namespace {

using sim::HostConfigStore;

std::string ScratchPath() { return "/tmp/vx-hostconfig-fuzz-" + std::to_string(::getpid()) + ".cfg"; }

HostConfigStore Prefilled() {
  HostConfigStore store;
  store.SetLong(u"Probe 1", u"Mode", 3);
  store.SetString(u"Probe 1", u"Name", u"a\tb\\c");
  store.SetString(u"other", u"", u"");
  return store;
}

bool Load(HostConfigStore& store, std::string_view text, bool throughFile, std::string& error) {
  if (!throughFile) {
    return store.FromText(text, error);
  }
  const std::string path = ScratchPath();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  const bool loaded = store.LoadFromFile(path, error);
  std::remove(path.c_str());
  return loaded;
}

// Saved and loaded again, the store must come back whole and save the same text.
void CheckRoundTrip(const HostConfigStore& store, bool throughFile) {
  std::string text = store.ToText();
  if (throughFile) {
    std::string error;
    const std::string path = ScratchPath();
    if (!store.SaveToFile(path, error)) {
      FuzzFailure("saving to a file failed");
    }
    std::ifstream file(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    if (text != store.ToText()) {
      FuzzFailure("the file saved differs from the store's text");
    }
  }
  HostConfigStore loaded;
  std::string error;
  if (!loaded.FromText(text, error)) {
    FuzzFailure(("a saved store does not load: " + error).c_str());
  }
  if (!(loaded == store) || loaded.ToText() != text) {
    FuzzFailure("save -> load changes the store");
  }
}

// Texts of any 16-bit units, taken from the input: a length byte, then that many pairs.
VxString TakeText(const uint8_t*& data, const uint8_t* end) {
  VxString text;
  if (data == end) {
    return text;
  }
  size_t length = *data++ % 12;
  for (; length > 0 && end - data >= 2; --length, data += 2) {
    text.push_back(static_cast<char16_t>(data[0] | (data[1] << 8)));
  }
  return text;
}

HostConfigStore StoreFromScript(const uint8_t* data, const uint8_t* end) {
  HostConfigStore store;
  while (data < end) {
    const uint8_t op = *data++;
    const VxString instance = op & 4 ? u"Probe 1" : TakeText(data, end);
    const VxString name = TakeText(data, end);
    switch (op & 3) {
      case 0: {
        int32_t value = 0;
        for (int i = 0; i < 4 && data < end; ++i) {
          value = static_cast<int32_t>((static_cast<uint32_t>(value) << 8) | *data++);
        }
        store.SetLong(instance, name, value);
        break;
      }
      case 1:
        store.SetString(instance, name, TakeText(data, end));
        break;
      case 2:
        store.Erase(instance, name);
        break;
      default:
        store.ClearSection(instance);
        break;
    }
  }
  return store;
}

}  // namespace

int FuzzHostConfiguration(const uint8_t* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  const bool throughFile = (data[0] & 0x70) == 0x70;
  if ((data[0] & 1) != 0) {
    CheckRoundTrip(StoreFromScript(data + 1, data + size), throughFile);
    return 0;
  }
  HostConfigStore store = Prefilled();
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (Load(store, text, throughFile, error)) {
    CheckRoundTrip(store, throughFile);
  } else if (!(store == Prefilled()) || error.empty()) {
    FuzzFailure("a failed load changed the store or gave no reason");
  }
  return 0;
}

VX_FUZZ_TARGET(FuzzHostConfiguration)
