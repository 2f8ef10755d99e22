// Parse throughput against pugixml and tinyxml2 on the same content, the cost per element
// of building a document as the Properties writer does, and the heap a parse takes.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/xml/XmlBenchmarkDocuments.h"
#include "xml/CvxXmlDocument.h"

#ifdef VX_BENCH_PUGIXML
#include <pugixml.hpp>
#endif
#ifdef VX_BENCH_TINYXML2
#include <tinyxml2.h>
#endif

namespace {
// Bytes the C heap holds in use, mapped blocks included.
uint64_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  // Large blocks are mapped separately and are missing from uordblks; without hblkhd the text of a
  // 10 MB document would not be counted.
  return info.uordblks + info.hblkhd;
}
}  // namespace

namespace {

struct Size {
  const char* name;
  size_t characters;
};
constexpr Size kSizes[] = {{"1KB", 1000}, {"100KB", 100000}, {"10MB", 10000000}};
constexpr DocumentKind kKinds[] = {DocumentKind::Properties, DocumentKind::Markup, DocumentKind::Text};

// The same content in two encodings: the peers parse the UTF-8, our parser the UTF-16 text.
struct Sample {
  std::string utf8;
  VxString text;
};

// Makes each document once and then shares it, so all parsers get identical input. References stay
// valid while further samples are added, because a std::map does not move its entries.
const Sample& SampleOf(DocumentKind kind, size_t characters) {
  static std::map<std::pair<DocumentKind, size_t>, Sample> samples;
  Sample& sample = samples[{kind, characters}];
  if (sample.utf8.empty()) {
    sample.utf8 = MakeDocument(kind, characters);
    // Widens byte by byte, which keeps the content the same only while MakeDocument returns plain
    // ASCII.
    sample.text.assign(sample.utf8.begin(), sample.utf8.end());
  }
  return sample;
}

void ParseOurs(benchmark::State& state, DocumentKind kind, size_t characters) {
  // Fetched ahead of the loop, so that making the document is not timed.
  const Sample& sample = SampleOf(kind, characters);
  for (auto _ : state) {
    // Created anew in each iteration; the time therefore covers construction, parsing and
    // destruction, as it does for the peers.
    CvxXmlDocument document(sample.text);
    benchmark::DoNotOptimize(document.IsWellFormed());
  }
  // Counts characters rather than the two bytes each one takes, so the rate compares directly with
  // the peers' UTF-8 rates.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sample.text.size()));
}

#ifdef VX_BENCH_PUGIXML
void ParsePugixml(benchmark::State& state, DocumentKind kind, size_t characters) {
  const Sample& sample = SampleOf(kind, characters);
  for (auto _ : state) {
    pugi::xml_document document;
    // load_buffer parses a private copy, which leaves the shared sample intact for the next
    // iteration.
    benchmark::DoNotOptimize(document.load_buffer(sample.utf8.data(), sample.utf8.size()).status);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sample.utf8.size()));
}
#endif

#ifdef VX_BENCH_TINYXML2
void ParseTinyxml2(benchmark::State& state, DocumentKind kind, size_t characters) {
  const Sample& sample = SampleOf(kind, characters);
  for (auto _ : state) {
    tinyxml2::XMLDocument document;
    benchmark::DoNotOptimize(document.Parse(sample.utf8.data(), sample.utf8.size()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sample.utf8.size()));
}
#endif

// Groups of one element with fifteen children, each child with two attributes.
void BuildDocument(benchmark::State& state) {
  const auto elements = static_cast<int>(state.range(0));
  for (auto _ : state) {
    CvxXmlDocument document;
    document.AddElement(u"Properties");
    document.EnterElement();
    // The count starts at 1 for the root. With 1,000 elements, the other 999 make 62 full groups
    // of 16 and a last group of one element with 6 children.
    for (int made = 1; made < elements;) {
      document.AddElement(u"PciExpressMuxMode");
      ++made;
      for (int child = 0; child < 15 && made < elements; ++child, ++made) {
        document.AddChildElement(u"MuxValue");
        document.SetChildAttribute(u"Group", u"2");
        document.SetChildAttribute(u"Value", u"0 1 2 3 4 5 6 7 8 9 A B C D E FF");
      }
    }
    // Asking for the text makes it part of the timed work and keeps the build from being optimised
    // away.
    benchmark::DoNotOptimize(document.GetText().size());
  }
  state.SetItemsProcessed(state.iterations() * elements);
}

// Remembers each benchmark's time per iteration for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With several repetitions only the aggregates reach this reporter, so the time comes from
      // the "min" entry that Repeated adds. With a single repetition there are no aggregates, and
      // the plain run is used.
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "min") {
        // The fastest repetition: the one least disturbed by other work on the machine.
        const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
        const std::string& args = run.run_name.args;
        // Rebuilt from the function name and arguments, leaving out suffixes such as the
        // repetition count, so that lookups like "Build/1000" match.
        const std::string name = run.run_name.function_name + (args.empty() ? "" : "/" + args);
        const auto [slot, inserted] = seconds_.try_emplace(name, seconds);
        if (!inserted && seconds < slot->second) {
          slot->second = seconds;
        }
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // Returns 0 for a benchmark that did not run; the summary functions test for that value before
  // they divide.
  double Seconds(const std::string& name) const {
    const auto found = seconds_.find(name);
    return found == seconds_.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, double> seconds_;
};

// Needs at least one time, since the result of min_element is dereferenced unchecked.
double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// Each benchmark runs several times (5 unless --benchmark_repetitions says otherwise); the
// summary uses the fastest.
benchmark::internal::Benchmark* Repeated(benchmark::internal::Benchmark* benchmark) {
  return benchmark->ComputeStatistics("min", Fastest)->DisplayAggregatesOnly(true);
}

// Builds the name used both to register a parse benchmark and to look up its time. A change to the
// format must go through here, or the summary finds nothing.
std::string ParseName(const char* parser, DocumentKind kind, const Size& size) {
  return std::string("Parse/") + parser + "/" + KindName(kind) + "/" + size.name;
}

void RegisterParsers() {
  for (DocumentKind kind : kKinds) {
    for (const Size& size : kSizes) {
      Repeated(benchmark::RegisterBenchmark(ParseName("ours", kind, size).c_str(), ParseOurs, kind,
                                            size.characters))
          ->Unit(benchmark::kMicrosecond);
#ifdef VX_BENCH_PUGIXML
      Repeated(benchmark::RegisterBenchmark(ParseName("pugixml", kind, size).c_str(), ParsePugixml, kind,
                                            size.characters))
          ->Unit(benchmark::kMicrosecond);
#endif
#ifdef VX_BENCH_TINYXML2
      Repeated(benchmark::RegisterBenchmark(ParseName("tinyxml2", kind, size).c_str(), ParseTinyxml2, kind,
                                            size.characters))
          ->Unit(benchmark::kMicrosecond);
#endif
    }
  }
  // PrintBuildFlatness looks these three sizes up by name, so change them together.
  Repeated(benchmark::RegisterBenchmark("Build", BuildDocument))
      ->Arg(1000)
      ->Arg(10000)
      ->Arg(100000)
      ->Unit(benchmark::kMillisecond);
}

struct PeerTarget {
  const char* name;
  // Largest ratio ours / peer allowed; Properties documents, the add-in's own, have their own.
  double properties;
  double others;
  bool below;  // the ratio must stay below the target rather than reach it at most
};
// The names must equal those given to ParseName in RegisterParsers. A ratio of exactly 1.0 passes
// against pugixml but fails against tinyxml2.
constexpr PeerTarget kPeerTargets[] = {{"pugixml", 1.0, 1.5, false}, {"tinyxml2", 1.0, 1.0, true}};

void PrintParseRatios(const SummaryReporter& reporter) {
  std::printf(
      "\nParse time ratios (ours / peer; targets: at most 1.0 against pugixml on Properties documents and "
      "1.5 on the others, below 1.0 against tinyxml2)\n");
  std::printf("%-12s %-6s %12s %14s %14s\n", "document", "size", "ours (us)", "vs pugixml", "vs tinyxml2");
  bool met = true;
  std::string missing;
  for (DocumentKind kind : kKinds) {
    for (const Size& size : kSizes) {
      const double ours = reporter.Seconds(ParseName("ours", kind, size));
      if (ours == 0) {
        continue;  // filtered out
      }
      std::printf("%-12s %-6s %12.1f", KindName(kind), size.name, ours * 1e6);
      for (const PeerTarget& peer : kPeerTargets) {
        const double theirs = reporter.Seconds(ParseName(peer.name, kind, size));
        if (theirs == 0) {
          std::printf(" %14s", "not measured");
          // A peer can be absent from as many as nine rows; the search keeps its name in the list
          // once.
          if (missing.find(peer.name) == std::string::npos) {
            missing += missing.empty() ? peer.name : std::string(", ") + peer.name;
          }
          continue;
        }
        const double ratio = ours / theirs;
        const double target = kind == DocumentKind::Properties ? peer.properties : peer.others;
        std::printf(" %14.2f", ratio);
        // A ratio of 1.2 against pugixml passes on a Markup document, where 1.5 is allowed, and
        // fails on a Properties document. One failure makes the whole verdict negative.
        met &= peer.below ? ratio < target : ratio <= target;
      }
      std::printf("\n");
    }
  }
  // A missed target is reported ahead of missing runs, so a partial run can still fail.
  if (!met) {
    std::printf("parse targets NOT met\n");
  } else if (!missing.empty()) {
    std::printf("parse targets not measured (no run of %s)\n", missing.c_str());
  } else {
    std::printf("parse targets met\n");
  }
}

// Checks that the cost per element does not grow with the document. If 1,000 elements take 0.2 ms
// and 100,000 take 30 ms, that is 200 ns and 300 ns each, a ratio of 1.5, which meets the target.
void PrintBuildFlatness(const SummaryReporter& reporter) {
  const double small = reporter.Seconds("Build/1000") / 1000;
  const double large = reporter.Seconds("Build/100000") / 100000;
  // Both ends are needed for the ratio; if either was filtered out, the section is omitted.
  if (small == 0 || large == 0) {
    return;
  }
  std::printf("\nBuild time per element: %.0f ns at 1,000, %.0f ns at 10,000, %.0f ns at 100,000 elements\n",
              small * 1e9, reporter.Seconds("Build/10000") / 10000 * 1e9, large * 1e9);
  std::printf("largest / smallest = %.2f (target: at most 2) %s\n", large / small,
              large / small <= 2 ? "met" : "NOT met");
}

// Heap taken by one parse beyond the copy of the text, per element.
void PrintParseMemory() {
  // The sample must exist before the first heap reading, or its own memory would be charged to the
  // parse.
  const Sample& sample = SampleOf(DocumentKind::Markup, 10000000);
  const uint64_t before = HeapInUse();
  const CvxXmlDocument document(sample.text);
  const uint64_t used = HeapInUse() - before;
  // The size of one UTF-16 copy with its terminator: 10,000,000 characters make 20,000,002 bytes.
  // Subtracting it leaves the parser's own structures.
  const uint64_t textBytes = (sample.text.size() + 1) * sizeof(char16_t);
  uint64_t elements = 0;
  for (size_t at = sample.text.find(u'<'); at != VxString::npos; at = sample.text.find(u'<', at + 1)) {
    // Adds 1 for a tag that is neither a closing tag nor a declaration, so <a><b/></a> counts as
    // 2.
    elements += sample.text[at + 1] != u'/' && sample.text[at + 1] != u'?';
  }
  std::printf(
      "\nParse heap (markup, 10MB): text %llu bytes, everything else %.1f bytes per element (%llu "
      "elements)\n",
      static_cast<unsigned long long>(textBytes), double(used - textBytes) / double(elements),
      static_cast<unsigned long long>(elements));
}

}  // namespace

int main(int argc, char** argv) {
  RegisterParsers();
  // A copy of the argument pointers, so that the default repetition count can be appended; a count
  // given on the command line is kept instead.
  std::vector<char*> arguments(argv, argv + argc);
  char defaultRepetitions[] = "--benchmark_repetitions=5";
  if (std::none_of(argv, argv + argc,
                   [](const char* a) { return std::string(a).starts_with("--benchmark_repetitions"); })) {
    arguments.push_back(defaultRepetitions);
  }
  // Taken before the closing null is added, because argc does not include it.
  argc = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  // Read after the last push_back, which may move the vector's storage.
  argv = arguments.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintParseRatios(reporter);
  PrintBuildFlatness(reporter);
  PrintParseMemory();
  benchmark::Shutdown();
  return 0;
}
