#pragma once
// One packet event: a named byte pattern with its mask, as picked in the host's event editor.
#include <cstdint>

#include "platform/Text.h"

class CvxTamberEvent final {
 public:
  CvxTamberEvent() = default;
  CvxTamberEvent(const CvxTamberEvent&) = default;
  virtual CvxTamberEvent& operator=(const CvxTamberEvent& other);
  ~CvxTamberEvent() = default;

  int32_t GetLength() const { return record_.Length; }
  void SetLength(int32_t length) { record_.Length = length; }
  const VxString& GetName() const { return record_.Name; }
  void SetName(const VxString& name) { record_.Name = name; }
  // Hexadecimal text, two digits per byte.
  const VxString& GetData() const { return record_.Data; }
  void SetData(const VxString& data) { record_.Data = data; }
  const VxString& GetMask() const { return record_.Mask; }
  void SetMask(const VxString& mask) { record_.Mask = mask; }
  // The "PacketEvent" element text of an imported event list.
  const VxString& GetStoredDescription() const { return record_.StoredDescription; }
  void SetStoredDescription(const VxString& text) { record_.StoredDescription = text; }
  // The "Event" description the host returned when the event was picked.
  const VxString& GetHostDefinition() const { return record_.HostDefinition; }

  // Takes name and host definition from an "Event" description with a non-empty "Name".
  // Refused (nothing changes) for text that is not well formed or lacks either.
  bool LoadHostDefinition(const VxString& text);
  // Takes data, mask and length from a "PatternData" description ("Value", "Mask").
  // Refused (nothing changes) for text that is not well formed or lacks the element.
  bool LoadPattern(const VxString& text);

 private:
  struct Record {
    int32_t Length = 0;
    VxString Name;
    VxString Data;
    VxString Mask;
    VxString HostDefinition;
    VxString StoredDescription;
  };
  Record record_;
};
