#include <gtest/gtest.h>

#include "setup/CvxTamberSetup.h"
#include "tests/setup/CountingView.h"
#include "tests/setup/PropertiesText.h"
#include "tests/setup/SetupComparison.h"
#include "xml/CvxXmlDocument.h"

namespace {

VxString GroupLine(VxStringView element, int group, VxStringView attribute, VxStringView value) {
  return VxString(u"<") + VxString(element) + u" Group='" + VxString(1, char16_t(u'0' + group)) + u"' " +
         VxString(attribute) + u"='" + VxString(value) + u"'/>";
}

TEST(SetupProperties, NewSetupWritesTheDocumentTheHostStores) {
  CvxTamberSetup setup;
  setup.SetScrambleMode(1);  // as the add-in does at start

  VxString expected =
      Lines({u"<Properties>", u"<PciExpressSetup>", u"<AcqMode Mode='0'/>", u"<LaneMode Mode='0'/>",
             u"<PhysMode Mode='0'/>", u"<PhysGroups Mode='4'/>", u"<DataMode Mode='0'/>",
             u"<ScrambleMode Mode='1'/>", u"<StimOutMode Mode='0'/>", u"<RefClkOutMode Mode='0'/>",
             u"<CableType Mode='9'/>", u"</PciExpressSetup>", u"<PciExpressMuxMode>"});
  const VxString zeros = Repeat(u"0", 16, u" ");
  const VxString unassigned = Repeat(u"FF", 16, u" ");
  for (int g = 0; g < 4; ++g) expected += GroupLine(u"MuxMode", g, u"Mode", u"0") + u"\r\n";
  for (int g = 0; g < 4; ++g) expected += GroupLine(u"RefClkMode", g, u"Mode", u"0") + u"\r\n";
  for (int g = 0; g < 4; ++g) expected += GroupLine(u"InvertValue", g, u"Value", zeros) + u"\r\n";
  for (int g = 0; g < 4; ++g) expected += GroupLine(u"MuxValue", g, u"Value", unassigned) + u"\r\n";
  expected += Lines({u"</PciExpressMuxMode>", u"<PacketEventList/>", u"<ProbeRecognizer>"});
  for (int g = 0; g < 4; ++g) {
    for (int r = 0; r < 4; ++r) {
      expected += VxString(u"<Recognizer Group='") + char16_t(u'0' + g) + u"' Index='" + char16_t(u'0' + r) +
                  u"' Event='0' Trigger='0'/>\r\n";
    }
  }
  expected += Lines({u"</ProbeRecognizer>", u"</Properties>"});
  EXPECT_EQ(TextToUtf8(WriteProperties(setup)), TextToUtf8(expected));
}

TEST(SetupProperties, MuxValuesAreUpperCaseHexAndFlagsDecimal) {
  CvxTamberSetup setup;
  setup.SetLaneMode(5);  // sixteen lanes in group 0
  setup.SetMuxValue(0, 0, 10);
  setup.SetMuxValue(0, 15, 15);
  setup.SetInvertValue(0, 1, true);
  setup.SetInvertValue(0, 15, true);
  const VxString text = WriteProperties(setup);
  EXPECT_NE(text.find(u"<MuxValue Group='0' Value='A FF FF FF FF FF FF FF FF FF FF FF FF FF FF F'/>\r\n"),
            VxString::npos);
  EXPECT_NE(text.find(u"<InvertValue Group='0' Value='0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 1'/>\r\n"),
            VxString::npos);
}

TEST(SetupProperties, WrittenSetupReadsBackWithoutNotifying) {
  CvxTamberSetup written;
  written.SetCableType(8);
  written.SetLaneMode(6);
  written.SetAcqMode(3);
  written.SetDataMode(1);
  written.SetStimOutMode(2);
  written.SetRefClkOutMode(3);
  for (int g = 0; g < 4; ++g) {
    written.SetMuxMode(g, static_cast<uint32_t>(3 - g));
    written.SetRefClkMode(g, static_cast<uint32_t>(g + 1));
    written.SetInvertValue(g, 0, true);
    written.SetMuxValue(g, 0, static_cast<uint32_t>(4 * g + 3));
  }
  CvxTamberSetup read;
  CountingView view;
  read.AddView(&view);
  ReadProperties(read, WriteProperties(written));
  ExpectSameSavedSetup(read, written);
  EXPECT_EQ(read.GetRestoredLaneMode(), 6u);
  EXPECT_EQ(view.updates, 0);
}

TEST(SetupProperties, ModesAreSignedDecimalAndReadBackUnsigned) {
  CvxTamberSetup written;
  written.SetAcqMode(0xFFFFFFFFu);
  written.SetDataMode(0x80000000u);
  const VxString text = WriteProperties(written);
  EXPECT_NE(text.find(u"<AcqMode Mode='-1'/>\r\n"), VxString::npos);
  EXPECT_NE(text.find(u"<DataMode Mode='-2147483648'/>\r\n"), VxString::npos);
  CvxTamberSetup read;
  ReadProperties(read, text);
  EXPECT_EQ(read.GetAcqMode(), 0xFFFFFFFFu);
  EXPECT_EQ(read.GetDataMode(), 0x80000000u);
}

TEST(SetupProperties, PropertiesMayBeTheRootOrAChildOfTheRoot) {
  const VxString section = u"<PciExpressSetup><AcqMode Mode='2'/></PciExpressSetup>";
  const VxString accepted[] = {
      u"<Properties>" + section + u"</Properties>",
      u"<Host><Other/><Properties>" + section + u"</Properties></Host>",
  };
  for (const VxString& text : accepted) {
    CvxTamberSetup setup;
    CvxXmlDocument document(text);
    EXPECT_TRUE(setup.ReadSetupSection(document));
    EXPECT_EQ(setup.GetAcqMode(), 2u) << TextToUtf8(text);
  }
  const VxString ignored[] = {
      u"<Host>" + section + u"</Host>",
      u"<Host><Deeper><Properties>" + section + u"</Properties></Deeper></Host>",
      u"<Propertiesx>" + section + u"</Propertiesx>",
      u"not xml",
  };
  for (const VxString& text : ignored) {
    CvxTamberSetup setup;
    CvxXmlDocument document(text);
    EXPECT_TRUE(setup.ReadSetupSection(document));
    EXPECT_TRUE(setup.ReadMuxSection(document));
    EXPECT_EQ(setup.GetAcqMode(), 0u) << TextToUtf8(text);
  }
}

TEST(SetupProperties, SetupSectionStoresWhatItFindsAndKeepsTheRest) {
  CvxTamberSetup setup;
  setup.SetAcqMode(4);
  setup.SetCableType(6);
  CvxXmlDocument document(
      u"<Properties><PciExpressSetup>"
      u"<LaneMode Mode='3'/>"
      u"<DataMode Mode='1'/><DataMode Mode='0'/><DataMode Mode='7'/>"  // the last wins
      u"<ScrambleMode Mode=''/>"                                       // empty: unchanged
      u"<StimOutMode/>"                                                // missing: unchanged
      u"<Unknown Mode='5'/>"
      u"<acqmode Mode='9'/>"  // names match exactly
      u"<PhysMode Mode='12abc'/>"
      u"<RefClkOutMode Mode='-1'/>"
      u"<PhysGroups Mode=' 2'/>"
      u"</PciExpressSetup></Properties>");
  ASSERT_TRUE(setup.ReadSetupSection(document));
  EXPECT_EQ(setup.GetAcqMode(), 4u);
  EXPECT_EQ(setup.GetLaneMode(), 3u);
  EXPECT_EQ(setup.GetRestoredLaneMode(), 3u);
  EXPECT_EQ(setup.GetDataMode(), 7u);
  EXPECT_EQ(setup.GetScrambleMode(), 0u);
  EXPECT_EQ(setup.GetStimOutMode(), 0u);
  EXPECT_EQ(setup.GetPhysMode(), 12u);  // stored without checks
  EXPECT_EQ(setup.GetRefClkOutMode(), 0xFFFFFFFFu);
  EXPECT_EQ(setup.GetPhysGroups(), 2u);
  EXPECT_EQ(setup.GetCableType(), 6u);
  EXPECT_EQ(setup.GetLaneCount(0), 8u);
  EXPECT_EQ(setup.GetLaneCount(1), 0u);
}

TEST(SetupProperties, LaneCountsAreDerivedEvenWithoutASection) {
  CvxTamberSetup setup;
  CvxXmlDocument document(u"<Properties/>");
  ASSERT_TRUE(setup.ReadSetupSection(document));
  EXPECT_EQ(setup.GetRestoredLaneMode(), 99u);
  EXPECT_EQ(setup.GetLaneCount(3), 1u);
}

TEST(SetupProperties, LaneModeBeyondTheTableHasNoLanes) {
  CvxTamberSetup setup;
  CvxXmlDocument document(
      u"<Properties><PciExpressSetup><LaneMode Mode='9'/></PciExpressSetup></Properties>");
  ASSERT_TRUE(setup.ReadSetupSection(document));
  EXPECT_EQ(setup.GetLaneMode(), 9u);
  EXPECT_EQ(setup.GetRestoredLaneMode(), 9u);
  for (int g = 0; g < 4; ++g) EXPECT_EQ(setup.GetLaneCount(g), 0u);
  EXPECT_FALSE(setup.SetInvertValue(0, 0, true));
  EXPECT_NE(WriteProperties(setup).find(u"<LaneMode Mode='9'/>"), VxString::npos);
  // A cable change still derives from the stored mode without reading outside the table.
  EXPECT_TRUE(setup.SetCableType(8));
  EXPECT_EQ(setup.GetLaneMode(), 9u);
  EXPECT_EQ(setup.GetLaneCount(0), 0u);
  EXPECT_TRUE(setup.SetCableType(4));
  EXPECT_EQ(setup.GetLaneMode(), 5u);
  EXPECT_EQ(setup.GetLaneCount(0), 16u);
}

TEST(SetupProperties, MuxSectionSkipsBadGroupsAndReadsValueTokens) {
  CvxTamberSetup setup;
  for (int lane = 0; lane < 16; ++lane) setup.SetMuxValue(1, lane, static_cast<uint32_t>(lane));
  ASSERT_TRUE(setup.SetMuxMode(0, 4));
  CvxXmlDocument document(
      u"<Properties><PciExpressMuxMode>"
      u"<MuxMode Group='2' Mode='3'/>"
      u"<MuxMode Group='4' Mode='1'/><MuxMode Group='-1' Mode='1'/><MuxMode Group='' Mode='1'/><MuxMode "
      u"Mode='1'/>"
      u"<MuxMode Group='0' Mode=''/>"
      u"<RefClkMode Group='3' Mode='6'/>"
      u"<MuxValue Group='1' Value='A  B C'/>"   // three tokens: the rest keeps its values
      u"<MuxValue Group='2' Value='ABC 1 2'/>"  // three characters read as two tokens
      u"<MuxValue Group='3' Value='0 1 2 3 4 5 6 7 8 9 A B C D E F 10 11'/>"  // stops after 16
      u"<InvertValue Group='0' Value='1 0 FF 00 x 2'/>"
      u"<InvertValue Group='1' Value=''/>"
      u"</PciExpressMuxMode></Properties>");
  ASSERT_TRUE(setup.ReadMuxSection(document));
  EXPECT_EQ(setup.GetMuxMode(0), 4u);
  EXPECT_EQ(setup.GetMuxMode(1), 0u);
  EXPECT_EQ(setup.GetMuxMode(2), 3u);
  EXPECT_EQ(setup.GetMuxMode(3), 0u);
  EXPECT_EQ(setup.GetRefClkMode(3), 6u);

  EXPECT_EQ(setup.GetMuxValue(1, 0), 0xAu);
  EXPECT_EQ(setup.GetMuxValue(1, 1), 0xBu);
  EXPECT_EQ(setup.GetMuxValue(1, 2), 0xCu);
  for (int lane = 3; lane < 16; ++lane) EXPECT_EQ(setup.GetMuxValue(1, lane), static_cast<uint32_t>(lane));

  EXPECT_EQ(setup.GetMuxValue(2, 0), 0xABu);
  EXPECT_EQ(setup.GetMuxValue(2, 1), 0xCu);
  EXPECT_EQ(setup.GetMuxValue(2, 2), 1u);
  EXPECT_EQ(setup.GetMuxValue(2, 3), 2u);
  EXPECT_EQ(setup.GetMuxValue(2, 4), 255u);

  for (int lane = 0; lane < 16; ++lane) EXPECT_EQ(setup.GetMuxValue(3, lane), static_cast<uint32_t>(lane));

  const bool inverted[] = {true, false, true, false, false, true};
  for (int lane = 0; lane < 6; ++lane) EXPECT_EQ(setup.GetInvertValue(0, lane), inverted[lane]) << lane;
  EXPECT_FALSE(setup.GetInvertValue(1, 0));
  // Each token is stored as a flag, 0 or 1, and written back so.
  EXPECT_NE(WriteProperties(setup).find(u"<InvertValue Group='0' Value='1 0 1 0 0 1 0 0 0 0 0 0 0 0 0 0'/>"),
            VxString::npos);
}

}  // namespace
