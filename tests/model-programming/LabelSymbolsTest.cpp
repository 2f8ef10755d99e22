#include "model/LabelSymbols.h"

#include <gtest/gtest.h>

namespace {

constexpr VxStringView kHead =
    u"<Module>\r\n"
    u" <BusSignalSetup>\r\n"
    u"  <BusSignals>\r\n"
    u"   <BusSignal Name=\"#packet\">\r\n"
    u"    <Symbols>\r\n"
    u"     <Clear/>\r\n";
constexpr VxStringView kTail =
    u"    </Symbols>\r\n"
    u"   </BusSignal>\r\n"
    u"  </BusSignals>\r\n"
    u" </BusSignalSetup>\r\n"
    u"</Module>\r\n";

TEST(LabelSymbols, DocumentWithoutSymbols) {
  EXPECT_EQ(BuildLabelSymbols(u"#packet", {}), VxString(kHead) + VxString(kTail));
}

// Blanks and other characters stand as they are; the characters that would break the
// attribute are written as references, so the host always receives well-formed XML.
TEST(LabelSymbols, OneLinePerSymbolWithNamesAsTheyStand) {
  const LabelSymbol symbols[] = {{u"Any Packet", 0}, {u"A <b> & \"c\" 'd'", 2}, {u"Last", 3}};
  EXPECT_EQ(
      BuildLabelSymbols(u"#packet", symbols),
      VxString(kHead) +
          u"     <Symbol Name=\"Any Packet\" Operator=\"Equals\" Value=\"bXXX1\"/>\r\n"
          u"     <Symbol Name=\"A &lt;b> &amp; &quot;c&quot; 'd'\" Operator=\"Equals\" Value=\"bX1XX\"/>\r\n"
          u"     <Symbol Name=\"Last\" Operator=\"Equals\" Value=\"b1XXX\"/>\r\n" +
          VxString(kTail));
  EXPECT_EQ(RecognizerSymbolValue(1), u"bXX1X");
  EXPECT_EQ(RecognizerSymbolValue(4), u"");
}

}  // namespace
