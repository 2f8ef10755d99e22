// SetProperties through the real add-in, the simulated probe behind it: any text is
// answered without a contract fault and leaves the probe online, or offline with the
// offline message (a setting the probe cannot take fails the apply), "GetProperties" always
// answers one well-formed Properties document, and that document is the setup's fixed
// point: applied again, it reads back the same setup, with its packet events once more
// (events are appended to the list, never replaced). First byte: bit 0 reads UTF-16 pairs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzProbeRig.h"
#include "fuzz/FuzzTargets.h"

namespace {

using PacketEvents = std::vector<VxString>;

// The document without its packet events (and the line ends after them), which are taken
// out into the list.
VxString WithoutEvents(VxString document, PacketEvents& events) {
  constexpr VxStringView kOpen = u"<PacketEvent ", kClose = u"</PacketEvent>";
  for (size_t at = document.find(kOpen); at != VxString::npos; at = document.find(kOpen, at)) {
    const size_t end = document.find(kClose, at);
    if (end == VxString::npos) FuzzFailure("GetProperties has an unclosed packet event");
    size_t next = end + kClose.size();
    events.push_back(document.substr(at, next - at));
    while (next < document.size() && (document[next] == u'\r' || document[next] == u'\n')) ++next;
    document.erase(at, next - at);
  }
  return document;
}

// A setup the probe cannot take fails the apply, and the cable check's search that follows
// fails it once more: each says so with the offline message.
bool OnlyOfflineMessages(const std::vector<std::string>& messages) {
  return !messages.empty() && std::all_of(messages.begin(), messages.end(), [](const std::string& text) {
    return text == fuzz_rig::kOfflineMessage;
  });
}

}  // namespace

int FuzzSetProperties(const uint8_t* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  const VxString text = FuzzText(data + 1, size - 1, (data[0] & 1) != 0);
  fuzz_rig::ProbeRig rig;
  rig.CheckCall(rig.instance->SetProperties(text), "SetProperties");
  const VxString applied = rig.CheckedProperties();
  if (!rig.Online() && !OnlyOfflineMessages(rig.MessageTexts())) {
    FuzzFailure("SetProperties took the probe offline without the offline message");
  }
  rig.CheckCall(rig.instance->SetProperties(applied), "SetProperties of GetProperties");
  const VxString again = rig.CheckedProperties();
  PacketEvents first, second;
  if (WithoutEvents(applied, first) != WithoutEvents(again, second)) {
    FuzzFailure("GetProperties applied again reads back another setup");
  }
  PacketEvents twice = first;
  twice.insert(twice.end(), first.begin(), first.end());
  if (second != twice) {
    FuzzFailure("GetProperties applied again did not append its events once more");
  }
  return 0;
}

VX_FUZZ_TARGET(FuzzSetProperties)
