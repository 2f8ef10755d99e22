/*
 * Builds the XML text that names a signal's values by placing three fixed pieces around the
 * escaped signal name and one symbol line per entry; nothing is parsed or validated.
 */
#include "model/LabelSymbols.h"

#include <array>
#include <vector>

#include "platform/TextEscapes.h"

namespace {

// Indexed by recognizer: the 1 moves one place left per step, so recognizer 2 gives bX1XX.
constexpr std::array<VxStringView, 4> kSymbolValues = {u"bXXX1", u"bXX1X", u"bX1XX", u"b1XXX"};

constexpr VxStringView kHead =
    u"<Module>\r\n"
    u" <BusSignalSetup>\r\n"
    u"  <BusSignals>\r\n"
    u"   <BusSignal Name=\"";
// Begins by closing the Name attribute that kHead leaves open, so only the signal name may come
// between them.
constexpr VxStringView kSymbolsOpen =
    u"\">\r\n"
    u"    <Symbols>\r\n"
    u"     <Clear/>\r\n";
constexpr VxStringView kTail =
    u"    </Symbols>\r\n"
    u"   </BusSignal>\r\n"
    u"  </BusSignals>\r\n"
    u" </BusSignalSetup>\r\n"
    u"</Module>\r\n";

// Names go into double-quoted attributes: the three characters that would end or corrupt
// the attribute are written as references, everything else as it stands.
constexpr CharacterEscape kAttributeEscapes[] = {
    {u'&', u"&amp;"},
    {u'<', u"&lt;"},
    {u'"', u"&quot;"},
};

void AppendAttributeText(VxString& text, VxStringView value) {
  AppendEscaped(text, value, kAttributeEscapes);
}

}  // namespace

VxStringView RecognizerSymbolValue(int recognizer) {
  return recognizer >= 0 && recognizer < static_cast<int>(kSymbolValues.size()) ? kSymbolValues[recognizer]
                                                                                : VxStringView();
}

// With no symbols the list holds just its Clear element; a recognizer outside 0..3 still gets its
// line, with an empty Value.
VxString BuildLabelSymbols(VxStringView signalName, std::span<const LabelSymbol> symbols) {
  VxString text(kHead);
  AppendAttributeText(text, signalName);
  text += kSymbolsOpen;
  for (const LabelSymbol& symbol : symbols) {
    text += u"     <Symbol Name=\"";
    AppendAttributeText(text, symbol.eventName);
    text += u"\" Operator=\"Equals\" Value=\"";
    text += RecognizerSymbolValue(symbol.recognizer);
    text += u"\"/>\r\n";
  }
  text += kTail;
  return text;
}
