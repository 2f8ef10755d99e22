/*
 * Builds synthetic XML by appending numbered blocks of one kind inside a single root element until
 * a requested length is reached. The kinds differ in what dominates: short attribute-heavy
 * elements, dense nested tags, or long character runs. Content depends only on the kind and the
 * block number, so equal arguments give an identical string and benchmark runs stay comparable.
 */
#include "bench/xml/XmlBenchmarkDocuments.h"

namespace {

// One setup section as the Properties writer lays it out, with a packet event.
void AppendPropertiesBlock(std::string& out, int n) {
  // Block 5 gets group 1 here and mode 5 below; the pair repeats after 28 blocks, while the event
  // name carries n itself.
  const std::string group = std::to_string(n % 4);
  out += "<PciExpressSetup>\r\n";
  for (const char* key : {"AcqMode", "LaneMode", "PhysMode", "PhysGroups", "DataMode", "ScrambleMode",
                          "StimOutMode", "RefClkOutMode", "CableType"}) {
    out += std::string("<") + key + " Mode='" + std::to_string(n % 7) + "'/>\r\n";
  }
  out += "</PciExpressSetup>\r\n<PciExpressMuxMode>\r\n";
  out += "<MuxMode Group='" + group + "' Mode='1'/>\r\n<RefClkMode Group='" + group + "' Mode='0'/>\r\n";
  out += "<InvertValue Group='" + group + "' Value='0 0 1 0 0 0 0 1 0 0 0 0 0 0 0 0'/>\r\n";
  out += "<MuxValue Group='" + group + "' Value='0 1 2 3 4 5 6 7 8 9 A B C D E FF'/>\r\n";
  out +=
      "</PciExpressMuxMode>\r\n<PacketEventList>\r\n<PacketEvent Name='Event " + std::to_string(n) + "'>\r\n";
  out += "<Protocol Name='InfiniBand Packet'/>\r\n";
  out += "<Event Length='4' Data='C0FFEE11' Mask='FFFF00FF'/>\r\n</PacketEvent>\r\n</PacketEventList>\r\n";
}

void AppendMarkupBlock(std::string& out, int n) {
  out += "<g id=\"" + std::to_string(n) + "\" k='v'>";
  for (int i = 0; i < 8; ++i) {
    // A raw '<' is illegal inside an attribute value, hence the entity; both quote styles appear
    // so a parser has to handle each.
    out += "<e a='" + std::to_string(i) + "' b=\"x\" c='&lt;'/>";
  }
  out += "<f><h/><h x='1'/></f></g>\n";
}

void AppendTextBlock(std::string& out, int n) {
  out += "<p n='" + std::to_string(n) + "'>";
  for (int i = 0; i < 6; ++i) {
    out += "The probe sits on the serial link of a device under test and feeds the analyzer modules. ";
  }
  out += "Escapes &amp; entities &lt;are&gt; rare.</p>\n";
}

}  // namespace

const char* KindName(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::Properties:
      return "properties";
    case DocumentKind::Markup:
      return "markup";
    case DocumentKind::Text:
      return "text";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

std::string MakeDocument(DocumentKind kind, size_t size) {
  std::string out = "<?xml version='1.0' encoding='UTF-8'?>\r\n<Properties>\r\n";
  const std::string close = "</Properties>\r\n";
  // Whole blocks keep the XML well-formed, so the result may overshoot `size` by less than one
  // block. Prolog, root and closing tag take 69 characters; a `size` of 69 or less yields just the
  // empty root.
  for (int n = 0; out.size() + close.size() < size; ++n) {
    switch (kind) {
      case DocumentKind::Properties:
        AppendPropertiesBlock(out, n);
        break;
      case DocumentKind::Markup:
        AppendMarkupBlock(out, n);
        break;
      case DocumentKind::Text:
        AppendTextBlock(out, n);
        break;
    }
  }
  return out + close;
}
