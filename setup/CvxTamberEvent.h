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

  int32_t GetLength() const { return record_.length; }
  void SetLength(int32_t length) { record_.length = length; }
  const VxString& GetName() const { return record_.name; }
  void SetName(const VxString& name) { record_.name = name; }
  // Hexadecimal text, two digits per byte.
  const VxString& GetData() const { return record_.data; }
  void SetData(const VxString& data) { record_.data = data; }
  const VxString& GetMask() const { return record_.mask; }
  void SetMask(const VxString& mask) { record_.mask = mask; }
  // The "PacketEvent" element text of an imported event list.
  const VxString& GetStoredDescription() const { return record_.storedDescription; }
  void SetStoredDescription(const VxString& text) { record_.storedDescription = text; }
  // The "Event" description the host returned when the event was picked.
  const VxString& GetHostDefinition() const { return record_.hostDefinition; }

  // Takes name and host definition from an "Event" description with a non-empty "Name".
  // Refused (nothing changes) for text that is not well formed or lacks either.
  bool LoadHostDefinition(const VxString& text);
  // Takes data, mask and length from a "PatternData" description ("Value", "Mask").
  // Refused (nothing changes) for text that is not well formed or lacks the element.
  bool LoadPattern(const VxString& text);

 private:
  struct Record {
    int32_t length = 0;
    VxString name;
    VxString data;
    VxString mask;
    VxString hostDefinition;
    VxString storedDescription;
  };
  Record record_;
};
