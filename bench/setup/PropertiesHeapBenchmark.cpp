// The add-in's heap while SetProperties reads a large Properties document, through the real
// plug-in in the emulated host: a document of packet events, one of recognizers, and two whose
// one huge attribute value the reader refuses. Counted is every allocation of the process
// during the call, less the BSTR the host hands over; the figure of merit is that peak over
// the document's UTF-16 size.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/HeapCounter.h"
#include "tests/support/SimulatedSystem.h"

namespace {

enum Document : int64_t { kEvents, kRecognizers, kHugeEventData, kHugeSetupValue };

constexpr char16_t kHead[] = u"<Properties>\r\n";
constexpr char16_t kTail[] = u"</Properties>\r\n";

// Elements repeated until the document holds about `megabytes` million characters.
VxString Repeated(VxStringView open, VxStringView element, VxStringView close, int64_t megabytes) {
  VxString text(kHead);
  text += open;
  const size_t target = static_cast<size_t>(megabytes) * 1000000;
  while (text.size() < target) text += element;
  text += close;
  text += kTail;
  return text;
}

VxString HugeValue(VxStringView before, VxStringView after, int64_t megabytes) {
  VxString text(kHead);
  text += before;
  text.append(static_cast<size_t>(megabytes) * 1000000, u'0');
  text += after;
  text += kTail;
  return text;
}

VxString Make(Document document, int64_t megabytes) {
  switch (document) {
    case kEvents:
      return Repeated(u"<PacketEventList>\r\n",
                      u"<PacketEvent Name='SEND Only'>\r\n<Protocol Name='InfiniBand Packet'/>\r\n"
                      u"<Event Length='2' Data='0400' Mask='FF00'/>\r\n</PacketEvent>\r\n",
                      u"</PacketEventList>\r\n", megabytes);
    case kRecognizers:
      return Repeated(u"<ProbeRecognizer>\r\n",
                      u"<Recognizer Group='0' Index='0' Event='0' Trigger='0'/>\r\n",
                      u"</ProbeRecognizer>\r\n", megabytes);
    case kHugeEventData:
      return HugeValue(
          u"<PacketEventList>\r\n<PacketEvent Name='SEND Only'>\r\n<Protocol Name='InfiniBand "
          u"Packet'/>\r\n<Event Length='2' Data='",
          u"' Mask='FF00'/>\r\n</PacketEvent>\r\n</PacketEventList>\r\n", megabytes);
    case kHugeSetupValue:
      return HugeValue(u"<LaneMode Mode='", u"'/>\r\n", megabytes);
  }
  return {};
}

const char* Label(Document document) {
  switch (document) {
    case kEvents:
      return "packet events";
    case kRecognizers:
      return "recognizers";
    case kHugeEventData:
      return "one huge event Data value";
    case kHugeSetupValue:
      return "one huge LaneMode value";
  }
  return "";
}

void SetPropertiesHeap(benchmark::State& state) {
  const auto document = static_cast<Document>(state.range(0));
  const VxString text = Make(document, state.range(1));
  const int64_t documentBytes = static_cast<int64_t>(text.size() * sizeof(char16_t));
  // The BSTR: a length word, the characters and their terminator.
  const int64_t bstrBytes = documentBytes + 6;
  int64_t peak = 0;
  int64_t retained = 0;
  bool accepted = false;
  for (auto _ : state) {
    state.PauseTiming();
    sim_system::SimulatedSystem system;
    std::string error;
    if (!system.CreateInstance(error) || !system.instance->Initialize(sim_system::kModuleW).Ok()) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.ResumeTiming();
    heap_counter::ResetPeak();
    const int64_t before = heap_counter::InUse();
    accepted = system.instance->SetProperties(text).Ok();
    peak = std::max(peak, heap_counter::Peak() - before - bstrBytes);
    retained = heap_counter::InUse() - before;
    state.PauseTiming();
    system.instance.reset();
    state.ResumeTiming();
  }
  state.counters["document_MB"] = static_cast<double>(documentBytes) / 1e6;
  state.counters["heap_peak_MB"] = static_cast<double>(peak) / 1e6;
  state.counters["retained_MB"] = static_cast<double>(retained) / 1e6;
  state.counters["peak_per_document"] = static_cast<double>(peak) / static_cast<double>(documentBytes);
  state.SetLabel(std::string(Label(document)) + (accepted ? ", accepted" : ", refused"));
}

// Documents of 50 million characters (100 MB in UTF-16), and a 5-million one of each.
BENCHMARK(SetPropertiesHeap)
    ->ArgsProduct({{kEvents, kRecognizers, kHugeEventData, kHugeSetupValue}, {5, 50}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
