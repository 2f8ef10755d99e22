// The "PacketEventList" and "ProbeRecognizer" sections of the Properties document.
#include "platform/Format.h"
#include "platform/TextNumbers.h"
#include "setup/CvxTamberSetup.h"
#include "setup/PropertiesDocument.h"
#include "xml/CvxXmlDocument.h"

namespace {

constexpr char16_t kEventList[] = u"PacketEventList";
constexpr char16_t kRecognizers[] = u"ProbeRecognizer";

VxString Decimal(int32_t value) { return FormatText(u"%d", value); }

// One "PacketEvent" element as the import reads it.
struct ImportedEvent {
  VxString name;
  VxString description;
  VxString protocol;
  int32_t length = 0;
  VxString data;
  VxString mask;
  VxString hostDefinition;
  bool editorFound = false;
};

// Reads the event at the main position; each child is searched after the previous one.
ImportedEvent ReadPacketEvent(CvxXmlDocument& document, const VxString& protocolName) {
  ImportedEvent event;
  event.description = document.GetElementMarkup();
  event.name = document.GetAttribute(u"Name");
  document.EnterElement();
  if (document.FindElement(u"Protocol")) event.protocol = document.GetAttribute(u"Name");
  if (event.protocol == protocolName) {
    if (document.FindElement(u"Event")) {
      event.length = ReadStandardSigned(document.GetAttribute(u"Length"));
      event.data = document.GetAttribute(u"Data");
      event.mask = document.GetAttribute(u"Mask");
    }
    if (document.FindElement(u"EventEditor")) {
      document.EnterElement();
      if (document.FindElement(u"Event")) {
        event.hostDefinition = document.GetElementMarkup();
        event.description.clear();
        event.editorFound = true;
      }
      document.LeaveElement();
    }
  }
  document.LeaveElement();
  return event;
}

}  // namespace

bool CvxTamberSetup::WriteEventSections(CvxXmlDocument& document, const VxString& protocolName) const {
  document.AddElement(kEventList);
  for (size_t i = 1; i < Events_.size(); ++i) {
    const CvxTamberEvent& event = *Events_[i];
    document.AddChildElement(u"PacketEvent");
    document.SetChildAttribute(u"Name", event.GetName());
    document.EnterElement();
    document.AddChildElement(u"Protocol");
    document.SetChildAttribute(u"Name", protocolName);
    document.AddChildElement(u"Event");
    document.SetChildAttribute(u"Length", Decimal(event.GetLength()));
    document.SetChildAttribute(u"Data", event.GetData());
    document.SetChildAttribute(u"Mask", event.GetMask());
    if (!event.GetHostDefinition().empty()) {
      document.AddChildElement(u"EventEditor");
      document.EnterElement();
      document.AddChildMarkup(event.GetHostDefinition());
      document.LeaveElement();
    }
    document.LeaveElement();
  }

  document.AddElement(kRecognizers);
  for (int32_t g = 0; g < kGroupCount; ++g) {
    for (int32_t r = 0; r < kRecognizerCount; ++r) {
      document.AddChildElement(u"Recognizer");
      document.SetChildAttribute(u"Group", Decimal(g));
      document.SetChildAttribute(u"Index", Decimal(r));
      document.SetChildAttribute(u"Event", Decimal(static_cast<int32_t>(RecognizerEvent_[g][r])));
      document.SetChildAttribute(u"Trigger", Decimal(RecognizerTrigger_[g][r]));
    }
  }
  return true;
}

bool CvxTamberSetup::ReadEventSections(CvxXmlDocument& document, const VxString& protocolName) {
  if (FindPropertiesElement(document)) {
    document.EnterElement();
    // The list is read where it stands, not copied out and parsed again as ImportEventList
    // would: what stays is the editor state, and that only when no event brought its own.
    if (document.FindElement(kEventList)) {
      const ImportedEvents imported = AppendEventsOf(document, protocolName);
      EventEditorState_ = imported.editorFound ? VxString() : document.GetElementMarkup();
      if (imported.count > 0) UpdateAllViews();
    }
  }

  if (FindPropertiesElement(document) && document.FindChildElement(kRecognizers)) {
    document.EnterElement();
    while (document.FindChildElement()) {
      if (document.GetChildElementName() != u"Recognizer") continue;
      document.EnterElement();
      int32_t group = 0;
      int32_t index = 0;
      if (GetIndexAttribute(document, u"Group", kGroupCount, group) &&
          GetIndexAttribute(document, u"Index", kRecognizerCount, index)) {
        VxString text;
        if (document.GetAttribute(u"Event", text) && !text.empty()) {
          const int32_t event = ReadStandardSigned(text);
          RecognizerEvent_[group][index] =
              event >= 0 && event < GetEventCount() ? static_cast<uint32_t>(event) : 0;
        }
        if (document.GetAttribute(u"Trigger", text) && !text.empty()) {
          RecognizerTrigger_[group][index] = ReadStandardSigned(text) != 0 ? 1 : 0;
        }
      }
      document.LeaveElement();
    }
  }
  return true;
}

bool CvxTamberSetup::ImportEventList(const VxString& text, const VxString& protocolName) {
  EventEditorState_ = text;
  CvxXmlDocument document(text);
  if (!document.IsWellFormed()) return false;
  ImportedEvents imported;
  while (document.FindElement(kEventList)) {
    const ImportedEvents list = AppendEventsOf(document, protocolName);
    imported.count += list.count;
    imported.editorFound = imported.editorFound || list.editorFound;
  }
  if (imported.editorFound) EventEditorState_.clear();
  if (imported.count == 0) return false;
  UpdateAllViews();
  return true;
}

CvxTamberSetup::ImportedEvents CvxTamberSetup::AppendEventsOf(CvxXmlDocument& document,
                                                              const VxString& protocolName) {
  ImportedEvents imported;
  document.EnterElement();
  while (document.FindElement(u"PacketEvent")) {
    const ImportedEvent event = ReadPacketEvent(document, protocolName);
    imported.editorFound = imported.editorFound || event.editorFound;
    if (event.length <= 0 || event.data.empty() || event.mask.empty()) continue;
    auto stored = std::make_unique<CvxTamberEvent>();
    stored->SetLength(event.length);
    stored->SetName(event.name);
    stored->SetData(event.data);
    stored->SetMask(event.mask);
    stored->SetStoredDescription(event.description);
    stored->LoadHostDefinition(event.hostDefinition);
    Events_.push_back(std::move(stored));
    ++imported.count;
  }
  document.LeaveElement();
  return imported;
}
