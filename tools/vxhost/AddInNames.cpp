#include "tools/vxhost/AddInNames.h"

#include <algorithm>
#include <cctype>

namespace vxhost {
namespace {

constexpr AddInName kCommands[] = {
    {"FindProbe", "", "identifies the probe again and writes the whole setup"},
    {"ResendSetup", "", "writes the whole setup to the probe again"},
    {"UseChip", "NUMBER", "the I2C chip the host selects before every access (decimal, 0x hex or 0 octal)"},
    {"SetSerial", "NUMBER", "writes a new probe identifier into the probe's EEPROM"},
    {"SetDac", "INDEX VALUE",
     "writes DAC INDEX (0..22) with VALUE; indexes 0..19 are also kept in the EEPROM"},
    {"UpdateFpga", "VERSION-FILE",
     "updates the probe's flash with the bits that a version description file of the install's FPGA "
     "folder names (e.g. V7108_R1_0107.ver)"},
};

constexpr AddInName kQueries[] = {
    {"GetAllSetup", "", "the Properties document"},
    {"GetProperties", "", "the Properties document (the same as GetAllSetup)"},
    {"GetSerial", "", "the probe identifier in decimal"},
    {"ReadLos", "", "the lanes' loss-of-signal bits (0xffff when the probe does not answer)"},
    {"ReadRefClkLos", "", "the reference clocks' loss bits (0xf when the probe does not answer)"},
    {"ReadBistCounters", "",
     "the built-in self test's counters: a line per physical lane with the lane, BIST cycles, BIST errors, "
     "8B/10B errors, disparity errors and receive FIFO errors"},
    {"ProbeSystemConnectionUseNewMemAlloc", "", "answered \"true\" by the connection object itself"},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::span<const AddInName> AddInCommands() { return kCommands; }
std::span<const AddInName> AddInQueries() { return kQueries; }

bool IsAddInCommand(std::string_view name) {
  return std::any_of(std::begin(kCommands), std::end(kCommands),
                     [&](const AddInName& command) { return SameIgnoringCase(command.name, name); });
}

}  // namespace vxhost
