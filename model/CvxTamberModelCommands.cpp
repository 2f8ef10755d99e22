// The model's named commands and queries, as the host sends them through the add-in.
#include <algorithm>
#include <iterator>

#include "model/CvxTamberModel.h"
#include "model/ProbeBus.h"
#include "model/ProbeRegisters.h"
#include "platform/Format.h"
#include "platform/TextNumbers.h"
#include "services/CvxProbeAddInBase.h"

namespace {

char16_t LowerAscii(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool SameNameIgnoringCase(VxStringView a, VxStringView b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char16_t x, char16_t y) { return LowerAscii(x) == LowerAscii(y); });
}

using CommandHandler = bool (*)(CvxTamberModel&, const VxString&);
using QueryHandler = bool (*)(CvxTamberModel&, VxString&);

struct NamedCommand {
  const char16_t* name;
  CommandHandler run;
};

struct NamedQuery {
  const char16_t* name;
  QueryHandler run;
};

constexpr NamedCommand kCommands[] = {
    {u"FindProbe",
     [](CvxTamberModel& model, const VxString&) {
       model.FindProbe();
       return true;
     }},
    {u"ResendSetup",
     [](CvxTamberModel& model, const VxString&) {
       model.ResendSetup();
       return true;
     }},
    {u"UseChip", [](CvxTamberModel& model, const VxString& argument) { return model.UseChip(argument); }},
    {u"SetSerial", [](CvxTamberModel& model, const VxString& argument) { return model.SetSerial(argument); }},
    {u"SetDac", [](CvxTamberModel& model, const VxString& argument) { return model.SetDac(argument); }},
    // The Update FPGA page's update, for a host that drives it without the window: the
    // argument names a version description file of the FPGA folder.
    {u"UpdateFpga",
     [](CvxTamberModel& model, const VxString& argument) { return model.UpdateFpgaVersion(argument); }},
};

constexpr NamedQuery kQueries[] = {
    {u"GetSerial",
     [](CvxTamberModel& model, VxString& answer) {
       answer = FormatText(u"%d", static_cast<int32_t>(model.ProbeId()));
       return true;
     }},
    {u"ReadLos", [](CvxTamberModel& model, VxString& answer) { return model.ReadLos(answer); }},
    {u"ReadRefClkLos", [](CvxTamberModel& model, VxString& answer) { return model.ReadRefClkLos(answer); }},
    // The built-in self test dialog's counters, for a host that reads them without the window:
    // one line per physical lane with the lane and its five counters; false when the read
    // failed (the lines then hold what was read).
    {u"ReadBistCounters",
     [](CvxTamberModel& model, VxString& answer) {
       const bool read = model.ReadBistCounters();
       answer.clear();
       for (int32_t lane = 0; lane < kLaneCount; ++lane)
         answer += FormatText(u"%d %u %u %u %u %u\r\n", lane, model.BistCycleCount(lane),
                              model.BistErrorCount(lane), model.BistCodeErrorCount(lane),
                              model.BistDisparityErrorCount(lane), model.BistFifoErrorCount(lane));
       return read;
     }},
};

template <class Entry, size_t N>
const Entry* FindNamed(const Entry (&table)[N], VxStringView name) {
  for (const Entry& entry : table) {
    if (SameNameIgnoringCase(entry.name, name)) return &entry;
  }
  return nullptr;
}

}  // namespace

bool CvxTamberModel::Command(const VxString& name, const VxString& argument) {
  const NamedCommand* command = FindNamed(kCommands, name);
  return command != nullptr && command->run(*this, argument);
}

bool CvxTamberModel::Query(const VxString& name, VxString& answer) {
  const NamedQuery* query = FindNamed(kQueries, name);
  return query != nullptr && query->run(*this, answer);
}

bool CvxTamberModel::UseChip(const VxString& argument) {
  int64_t chip = 0;
  if (!ReadCommandNumber(argument, chip) || chip < INT32_MIN) return false;
  bus_->SetI2cChip(static_cast<int32_t>(chip));
  if (!Online_) return true;
  bool selected = true;
  for (int32_t module : connections_.GroupModules()) {
    if (module != 0 && !bus_->ChipSelect(module)) selected = false;
  }
  return selected;
}

// The loss-of-signal bits of the high lanes, then the low lanes; 0xff each when the probe
// does not answer.
bool CvxTamberModel::ReadLos(VxString& text) {
  uint8_t high = 0;
  uint8_t low = 0;
  if (!bus_->Read8(connections_.PrimaryModule(), probe_reg::LosHigh, high) ||
      !bus_->Read8(connections_.PrimaryModule(), probe_reg::LosLow, low)) {
    high = 0xFF;
    low = 0xFF;
    GoOffline(true);
  }
  text = FormatText(u"0x%02x%02x", high, low);
  return true;
}

bool CvxTamberModel::ReadRefClkLos(VxString& text) {
  uint8_t bits = 0;
  if (!bus_->Read8(connections_.PrimaryModule(), probe_reg::RefClkLos, bits)) {
    bits = 0x0F;
    GoOffline(true);
  }
  text = FormatText(u"0x%01x", bits);
  return true;
}

bool CvxTamberModel::SetSerial(const VxString& text) {
  if (!Online_) return false;
  int64_t number = 0;
  if (!ReadCommandNumber(text, number) || number < INT32_MIN) return false;
  const int32_t module = connections_.PrimaryModule();
  const bool written = bus_->Write16(module, probe_reg::EepromCommand, eeprom_cmd::WriteEnable) &&
                       bus_->Write32(module, probe_reg::ProbeId, static_cast<uint32_t>(number)) &&
                       bus_->WaitEepromReady(eeprom_cmd::ReadyTimeoutMs) &&
                       bus_->Write16(module, probe_reg::EepromCommand, eeprom_cmd::WriteDisable) &&
                       bus_->Read32(module, probe_reg::ProbeId, ProbeId_);
  if (!written) GoOffline(true);
  return written;
}
