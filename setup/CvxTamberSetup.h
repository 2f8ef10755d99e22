#pragma once
// Everything the user chooses for the probe, the rules that tie lane mode, cable and
// physical groups together, and the setup's sections of the Properties document.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Text.h"
#include "setup/CvxModelBase.h"
#include "setup/CvxTamberEvent.h"
#include "setup/SetupCodes.h"

class CvxXmlDocument;

class CvxTamberSetup : public CvxModelBase {
 public:
  static constexpr int32_t kLaneCount = 16;
  static constexpr int32_t kRecognizerCount = 4;
  static constexpr uint32_t kUnassignedLane = 255;
  static constexpr uint32_t kNoRestoredLaneMode = 99;

  CvxTamberSetup();
  // Copies every field and the events (as new objects); the copy has no views.
  CvxTamberSetup(const CvxTamberSetup& other);
  ~CvxTamberSetup() override;
  using CvxModelBase::operator=;
  // Takes over every field and the events; keeps its own views. Notifies nobody.
  virtual CvxTamberSetup& operator=(const CvxTamberSetup& other);

  // Getters. A group, lane or recognizer outside its table answers 0 (false, empty).
  uint32_t GetAcqMode() const { return AcqMode_; }
  uint32_t GetLaneMode() const { return LaneMode_; }
  // The LaneMode last read from a Properties document; kNoRestoredLaneMode until then.
  uint32_t GetRestoredLaneMode() const { return RestoredLaneMode_; }
  uint32_t GetPhysMode() const { return PhysMode_; }
  uint32_t GetDataMode() const { return DataMode_; }
  uint32_t GetScrambleMode() const { return ScrambleMode_; }
  uint32_t GetStimOutMode() const { return StimOutMode_; }
  uint32_t GetRefClkOutMode() const { return RefClkOutMode_; }
  uint32_t GetCableType() const { return CableType_; }
  uint32_t GetLaneCount(int32_t group) const;
  uint32_t GetPhysGroups() const { return PhysGroups_; }
  VxString GetStimulusFile(int32_t group) const;
  uint32_t GetDeemphasisIndex() const { return DeemphasisIndex_; }
  uint32_t GetMuxMode(int32_t group) const;
  // The physical lane 0..15 feeding logical lane `lane` of the group; kUnassignedLane = none.
  uint32_t GetMuxValue(int32_t group, int32_t lane) const;
  uint32_t GetRefClkMode(int32_t group) const;
  bool GetInvertValue(int32_t group, int32_t lane) const;
  int32_t GetRecognizerEvent(int32_t group, int32_t recognizer) const;
  bool GetRecognizerTrigger(int32_t group, int32_t recognizer) const;
  const VxString& GetEventEditorState() const { return EventEditorState_; }

  // Setters answer false when they refuse a value (nothing changes). Those marked
  // "notifies" call UpdateAllViews when the value changed.
  bool SetAcqMode(uint32_t value);        // notifies
  bool SetDataMode(uint32_t value);       // notifies
  bool SetScrambleMode(uint32_t value);   // notifies
  bool SetStimOutMode(uint32_t value);    // notifies
  bool SetRefClkOutMode(uint32_t value);  // notifies
  // Refused for kPhysModeCount and above; a change clears the four MUX modes. Notifies.
  bool SetPhysMode(uint32_t value);
  // Refused for kLaneModeCount and above; derives lane counts, physical groups and clears the MUX modes.
  bool SetLaneMode(uint32_t value);
  // Any cable; brings the lane mode within the cable and derives the physical groups.
  bool SetCableType(uint32_t value);
  // Accepted only where the MUX mode rules of the cable allow group and mode. Notifies.
  bool SetMuxMode(int32_t group, uint32_t mode);
  bool SetRefClkMode(int32_t group, uint32_t value);  // notifies
  // Refused for a lane outside the group's lane count. Notifies.
  bool SetInvertValue(int32_t group, int32_t lane, bool inverted);
  // value is a physical lane 0..15 or kUnassignedLane; a physical lane is taken away from
  // every other entry of all four groups first. Does not notify.
  bool SetMuxValue(int32_t group, int32_t lane, uint32_t value);
  // event must index the event list. Notifies.
  bool SetRecognizerEvent(int32_t group, int32_t recognizer, int32_t event);
  bool SetRecognizerTrigger(int32_t group, int32_t recognizer, bool trigger);  // notifies
  void SetDeemphasisIndex(uint32_t value) { DeemphasisIndex_ = value; }
  // Empty = the default file of the lane mode. Does not notify.
  void SetStimulusFile(int32_t group, const VxString& path);
  void SetEventEditorState(const VxString& state) { EventEditorState_ = state; }
  void TakeOverEventEditorState(const CvxTamberSetup& other) { EventEditorState_ = other.EventEditorState_; }

  // The event list. Index 0 is the built-in "Any Packet" event of every new setup.
  // Appends an empty event and answers its index.
  int32_t AddEvent();
  void RemoveLastEvent();
  // Deletes every event, the built-in one included.
  void ClearEvents();
  // nullptr for an index outside the list.
  CvxTamberEvent* GetEvent(int32_t index);
  const CvxTamberEvent* GetEvent(int32_t index) const;
  int32_t GetEventCount() const { return static_cast<int32_t>(Events_.size()); }

  // Properties document sections. The writers append at the document's current position
  // (inside the "Properties" element); the readers look for the "Properties" element
  // themselves, store what they find without checks or notification, and never fail.
  bool WriteSetupSection(CvxXmlDocument& document) const;
  bool WriteMuxSection(CvxXmlDocument& document) const;
  bool ReadSetupSection(CvxXmlDocument& document);
  bool ReadMuxSection(CvxXmlDocument& document);
  // "PacketEventList" (events 1.. tagged with protocolName) and "ProbeRecognizer".
  bool WriteEventSections(CvxXmlDocument& document, const VxString& protocolName) const;
  bool ReadEventSections(CvxXmlDocument& document, const VxString& protocolName);
  // Appends the events of protocolName found in a "PacketEventList" text; the text becomes
  // the event editor state. True (and views notified) when at least one event was added.
  bool ImportEventList(const VxString& text, const VxString& protocolName);

 private:
  friend struct SetupFieldKeys;

  void CopyFrom(const CvxTamberSetup& other);
  // Appends the events of protocolName of the "PacketEventList" element at the document's
  // main position (which it leaves there), read in place; how many, and whether one carried
  // the host's editor definition. Neither the editor state nor the views are touched.
  struct ImportedEvents {
    int32_t count = 0;
    bool editorFound = false;
  };
  ImportedEvents AppendEventsOf(CvxXmlDocument& document, const VxString& protocolName);
  void DeriveLaneCounts();
  // laneModeChosen: the lane mode was just chosen (not only brought within a new cable).
  void DerivePhysGroups(bool laneModeChosen);
  void BringLaneModeWithinCable();
  bool MuxModeAllowed(int32_t group, uint32_t mode) const;
  // Stores value and notifies when it differs; true either way.
  bool ChangeAndNotify(uint32_t& field, uint32_t value);

  uint32_t AcqMode_ = 0;
  uint32_t LaneMode_ = 0;
  uint32_t RestoredLaneMode_ = kNoRestoredLaneMode;
  uint32_t PhysMode_ = 0;
  uint32_t DataMode_ = 0;
  uint32_t ScrambleMode_ = 0;
  uint32_t StimOutMode_ = 0;
  uint32_t RefClkOutMode_ = 0;
  uint32_t CableType_ = kCableUnknown;
  uint32_t LaneCount_[kGroupCount] = {1, 1, 1, 1};
  uint32_t PhysGroups_ = 4;
  VxString StimulusFile_[kGroupCount];
  uint32_t DeemphasisIndex_ = 0;
  uint32_t MuxMode_[kGroupCount] = {};
  uint32_t MuxValue_[kGroupCount][kLaneCount];
  uint32_t RefClkMode_[kGroupCount] = {};
  uint8_t InvertValue_[kGroupCount][kLaneCount] = {};
  uint32_t RecognizerEvent_[kGroupCount][kRecognizerCount] = {};
  uint8_t RecognizerTrigger_[kGroupCount][kRecognizerCount] = {};
  std::vector<std::unique_ptr<CvxTamberEvent>> Events_;
  VxString EventEditorState_;
};
