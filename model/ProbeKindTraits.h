#pragma once
// What the probe kind decides for the windows, one record per kind in one table: the pages of
// the settings window, their help topics, the title, the scramble choices of the Setup page,
// how the Events page names the protocol and its analyzers, and the help of the link test
// dialogs. The model picks its record when it is made (ProbeView::KindTraits); a sheet
// without a model uses kNoProbeTraits. Only the InfiniBand probe's model is built; the
// other rows are the kinds the windows know.
//
// Where the protocol matters as well (a probe of kind 2 is the V7108 under InfiniBand and
// the V7104B otherwise), a field holds both answers (ByProtocol).
#include <cstdint>
#include <iterator>
#include <span>

#include "setup/SetupCodes.h"

template <typename T>
struct ByProtocol {
  T infiniBand;
  T other;  // any other protocol is treated as PCI Express

  constexpr const T& For(int32_t protocol) const {
    return protocol == Code(ProtocolCode::InfiniBand) ? infiniBand : other;
  }
};

// The MUX page a kind gets: the list variant, the combo variant, or none.
enum class MuxPageVariant : uint8_t { List, Combo, None };

// Help topics by page position 1, 2, 3; every other position has the Setup topic.
struct SheetHelpTopics {
  const char16_t* mux;
  const char16_t* events;
  const char16_t* update;
  const char16_t* setup;
};

struct LinkTestHelpTopics {
  const char16_t* bist;
  const char16_t* sert;
};

struct ScrambleChoice {
  const char16_t* text;
  uint32_t data;  // the setup's scramble mode
};

struct ProbeKindTraits {
  int32_t probeKind;  // 0: the row of every kind not listed, and of the sheet without a model
  ByProtocol<const char16_t*> title;
  MuxPageVariant muxPage;
  bool eventsPage;
  bool stimulusPage;  // outside the "Patronal" environment, as the Debug page
  ByProtocol<SheetHelpTopics> help;
  // Shown unless the protocol is InfiniBand (that probe scrambles its own way).
  std::span<const ScrambleChoice> scrambleChoices;
  // The protocol the Events page names; nullptr: the protocol's own name.
  const char16_t* protocolLabel;
  // Serial ATA: the Events page picks FISes and names an analyzer without a module by its
  // port; the others pick packets and name groups.
  bool serialAtaEvents;
  LinkTestHelpTopics linkTestHelp;
};

namespace probe_kind_traits {

inline constexpr ScrambleChoice kTwoWayScramble[] = {{u"Enable", 0}, {u"Disable", 1}};
inline constexpr ScrambleChoice kThreeWayScramble[] = {
    {u"Enable 1.0a", 2}, {u"Enable 1.0", 0}, {u"Disable", 1}};

inline constexpr SheetHelpTopics kInfiniBandHelp = {u"Infiniband_MUX_Tab.htm", u"Infiniband_Events_Tab.htm",
                                                    u"Infiniband_FPGA_Update_Tab.htm",
                                                    u"Infiniband_Setup_Tab.htm"};
inline constexpr SheetHelpTopics kPciExpressHelp = {u"PCI_Express_MUX_Tab.htm", u"PCI_Express_Events_Tab.htm",
                                                    u"PCI_Express_FPGA_Update_Tab.htm",
                                                    u"PCI_Express_Setup_Tab.htm"};
// The list variant of the MUX page has a topic of its own.
inline constexpr SheetHelpTopics kListMuxHelp = {
    u"PCI_Express_MUX_Tab_V7104A.htm", u"PCI_Express_Events_Tab.htm", u"PCI_Express_FPGA_Update_Tab.htm",
    u"PCI_Express_Setup_Tab.htm"};

inline constexpr LinkTestHelpTopics kPciExpressLinkTests = {u"PCI_Express_BIST_Tab.htm",
                                                            u"PCI_Express_SERT_Tab.htm"};
inline constexpr LinkTestHelpTopics kSerialAtaLinkTests = {u"Serial_ATA_BIST_Tab.htm",
                                                           u"Serial_ATA_SERT_Tab.htm"};

inline constexpr char16_t kTamberTitle[] = u"Tamber Probe";

// The last row answers for every kind not listed.
inline constexpr ProbeKindTraits kTable[] = {
    {.probeKind = Code(ProbeKindCode::FirstGeneration),
     .title = {u"V7104A PCI Express Packet Analysis Probe", u"V7104A PCI Express Packet Analysis Probe"},
     .muxPage = MuxPageVariant::List,
     .eventsPage = true,
     .stimulusPage = false,
     .help = {kListMuxHelp, kListMuxHelp},
     .scrambleChoices = kTwoWayScramble,
     .protocolLabel = nullptr,
     .serialAtaEvents = false,
     .linkTestHelp = kPciExpressLinkTests},
    {.probeKind = Code(ProbeKindCode::InfiniBand),
     .title = {u"V7108A/B InfiniBand Packet Analysis Probe", u"V7104B Packet Analysis Probe"},
     .muxPage = MuxPageVariant::Combo,
     .eventsPage = true,
     .stimulusPage = true,
     .help = {kInfiniBandHelp, kPciExpressHelp},
     .scrambleChoices = kThreeWayScramble,
     .protocolLabel = nullptr,
     .serialAtaEvents = false,
     .linkTestHelp = kPciExpressLinkTests},
    {.probeKind = Code(ProbeKindCode::SerialAta),
     .title = {kTamberTitle, kTamberTitle},
     .muxPage = MuxPageVariant::Combo,
     .eventsPage = true,
     .stimulusPage = false,
     .help = {kPciExpressHelp, kPciExpressHelp},
     .scrambleChoices = {},
     .protocolLabel = u"Serial ATA",
     .serialAtaEvents = true,
     .linkTestHelp = kSerialAtaLinkTests},
    {.probeKind = Code(ProbeKindCode::WithoutMux),
     .title = {kTamberTitle, kTamberTitle},
     .muxPage = MuxPageVariant::None,
     .eventsPage = false,
     .stimulusPage = false,
     .help = {kPciExpressHelp, kPciExpressHelp},
     .scrambleChoices = kTwoWayScramble,
     .protocolLabel = nullptr,
     .serialAtaEvents = false,
     .linkTestHelp = kPciExpressLinkTests},
    {.probeKind = 0,
     .title = {kTamberTitle, kTamberTitle},
     .muxPage = MuxPageVariant::Combo,
     .eventsPage = true,
     .stimulusPage = false,
     .help = {kPciExpressHelp, kPciExpressHelp},
     .scrambleChoices = {},
     .protocolLabel = nullptr,
     .serialAtaEvents = false,
     .linkTestHelp = kPciExpressLinkTests},
};

}  // namespace probe_kind_traits

constexpr const ProbeKindTraits& TraitsOfProbeKind(int32_t probeKind) {
  for (const ProbeKindTraits& traits : probe_kind_traits::kTable) {
    if (traits.probeKind == probeKind) return traits;
  }
  return std::end(probe_kind_traits::kTable)[-1];
}

// A sheet without a model: the list MUX page, the Events page and the PCI Express topics; its
// title is "Tamber Probe", offline.
inline constexpr ProbeKindTraits kNoProbeTraits = {
    .probeKind = 0,
    .title = {probe_kind_traits::kTamberTitle, probe_kind_traits::kTamberTitle},
    .muxPage = MuxPageVariant::List,
    .eventsPage = true,
    .stimulusPage = false,
    .help = {probe_kind_traits::kListMuxHelp, probe_kind_traits::kListMuxHelp},
    .scrambleChoices = {},
    .protocolLabel = nullptr,
    .serialAtaEvents = false,
    .linkTestHelp = probe_kind_traits::kPciExpressLinkTests};
