// The "PciExpressSetup" and "PciExpressMuxMode" sections of the Properties document.
#include <vector>

#include "platform/Format.h"
#include "platform/TextNumbers.h"
#include "setup/CvxTamberSetup.h"
#include "setup/PropertiesDocument.h"
#include "xml/CvxXmlDocument.h"

// The children of "PciExpressSetup", in writing order, and the fields they hold.
struct SetupFieldKeys {
  struct Key {
    const char16_t* name;
    uint32_t CvxTamberSetup::*field;
  };
  static constexpr Key kKeys[] = {
      {u"AcqMode", &CvxTamberSetup::AcqMode_},         {u"LaneMode", &CvxTamberSetup::LaneMode_},
      {u"PhysMode", &CvxTamberSetup::PhysMode_},       {u"PhysGroups", &CvxTamberSetup::PhysGroups_},
      {u"DataMode", &CvxTamberSetup::DataMode_},       {u"ScrambleMode", &CvxTamberSetup::ScrambleMode_},
      {u"StimOutMode", &CvxTamberSetup::StimOutMode_}, {u"RefClkOutMode", &CvxTamberSetup::RefClkOutMode_},
      {u"CableType", &CvxTamberSetup::CableType_},
  };
};

namespace {

constexpr char16_t kSetupSection[] = u"PciExpressSetup";
constexpr char16_t kMuxSection[] = u"PciExpressMuxMode";
constexpr int32_t kLanes = CvxTamberSetup::kLaneCount;

VxString Decimal(uint32_t value) { return FormatText(u"%d", value); }

// "Value" of a table row: the group's 16 entries separated by single spaces.
template <class Entry>
VxString JoinEntries(const Entry (&entries)[kLanes], const char16_t* format) {
  VxString text;
  for (int32_t lane = 0; lane < kLanes; ++lane) {
    if (lane > 0) text += u' ';
    text += FormatText(format, static_cast<uint32_t>(entries[lane]));
  }
  return text;
}

// The tokens of a "Value": spaces separate them and a token is at most two characters,
// read as hexadecimal into a byte. At most `limit` tokens are read.
std::vector<uint8_t> SplitValueTokens(VxStringView text, size_t limit) {
  std::vector<uint8_t> tokens;
  size_t i = 0;
  while (tokens.size() < limit) {
    while (i < text.size() && text[i] == u' ') ++i;
    if (i >= text.size()) break;
    const size_t length = i + 1 < text.size() && text[i + 1] != u' ' ? 2 : 1;
    tokens.push_back(static_cast<uint8_t>(ReadStandardUnsigned(text.substr(i, length), 16)));
    i += length;
  }
  return tokens;
}

// A non-empty decimal attribute of the main position.
bool GetNumberAttribute(const CvxXmlDocument& document, VxStringView name, uint32_t& number) {
  VxString text;
  if (!document.GetAttribute(name, text) || text.empty()) return false;
  number = ReadStandardUnsigned(text, 10);
  return true;
}

}  // namespace

bool CvxTamberSetup::WriteSetupSection(CvxXmlDocument& document) const {
  document.AddElement(kSetupSection);
  for (const auto& key : SetupFieldKeys::kKeys) {
    document.AddChildElement(key.name);
    document.SetChildAttribute(u"Mode", Decimal(this->*key.field));
  }
  return true;
}

bool CvxTamberSetup::WriteMuxSection(CvxXmlDocument& document) const {
  document.AddElement(kMuxSection);
  const auto addGroupChild = [&](const char16_t* name, int32_t group, const char16_t* attribute,
                                 const VxString& value) {
    document.AddChildElement(name);
    document.SetChildAttribute(u"Group", Decimal(static_cast<uint32_t>(group)));
    document.SetChildAttribute(attribute, value);
  };
  for (int32_t g = 0; g < kGroupCount; ++g) addGroupChild(u"MuxMode", g, u"Mode", Decimal(MuxMode_[g]));
  for (int32_t g = 0; g < kGroupCount; ++g) addGroupChild(u"RefClkMode", g, u"Mode", Decimal(RefClkMode_[g]));
  for (int32_t g = 0; g < kGroupCount; ++g)
    addGroupChild(u"InvertValue", g, u"Value", JoinEntries(InvertValue_[g], u"%d"));
  for (int32_t g = 0; g < kGroupCount; ++g)
    addGroupChild(u"MuxValue", g, u"Value", JoinEntries(MuxValue_[g], u"%X"));
  return true;
}

bool CvxTamberSetup::ReadSetupSection(CvxXmlDocument& document) {
  if (FindPropertiesElement(document) && document.FindChildElement(kSetupSection)) {
    document.EnterElement();
    while (document.FindChildElement()) {
      const VxString name = document.GetChildElementName();
      for (const auto& key : SetupFieldKeys::kKeys) {
        if (name != key.name) continue;
        document.EnterElement();
        uint32_t value = 0;
        if (GetNumberAttribute(document, u"Mode", value)) {
          this->*key.field = value;
          if (key.field == &CvxTamberSetup::LaneMode_) RestoredLaneMode_ = value;
        }
        document.LeaveElement();
        break;
      }
    }
  }
  DeriveLaneCounts();
  return true;
}

bool CvxTamberSetup::ReadMuxSection(CvxXmlDocument& document) {
  if (!FindPropertiesElement(document) || !document.FindChildElement(kMuxSection)) return true;
  document.EnterElement();
  while (document.FindChildElement()) {
    const VxString name = document.GetChildElementName();
    document.EnterElement();
    int32_t group = 0;
    uint32_t mode = 0;
    VxString value;
    if (GetIndexAttribute(document, u"Group", kGroupCount, group)) {
      if (name == u"MuxMode" && GetNumberAttribute(document, u"Mode", mode)) {
        MuxMode_[group] = mode;
      } else if (name == u"RefClkMode" && GetNumberAttribute(document, u"Mode", mode)) {
        RefClkMode_[group] = mode;
      } else if (name == u"InvertValue" && document.GetAttribute(u"Value", value)) {
        const auto tokens = SplitValueTokens(value, kLanes);
        for (size_t lane = 0; lane < tokens.size(); ++lane)
          InvertValue_[group][lane] = tokens[lane] != 0 ? 1 : 0;
      } else if (name == u"MuxValue" && document.GetAttribute(u"Value", value)) {
        const auto tokens = SplitValueTokens(value, kLanes);
        for (size_t lane = 0; lane < tokens.size(); ++lane) MuxValue_[group][lane] = tokens[lane];
      }
    }
    document.LeaveElement();
  }
  return true;
}
