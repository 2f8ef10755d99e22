/*
 * Helpers that write a setup to a Properties document, read it back and build expected text. They
 * check results with EXPECT_TRUE, so gtest has to be included ahead of them.
 */
#pragma once
// The Properties document as the add-in builds and restores it.
#include <initializer_list>

#include "platform/Text.h"
#include "setup/CvxTamberSetup.h"
#include "xml/CvxXmlDocument.h"

inline const VxString kProtocol = u"InfiniBand Packet";

inline VxString WriteProperties(const CvxTamberSetup& setup, const VxString& protocol = kProtocol) {
  CvxXmlDocument document;
  document.AddElement(u"Properties");
  document.EnterElement();
  EXPECT_TRUE(setup.WriteSetupSection(document));
  EXPECT_TRUE(setup.WriteMuxSection(document));
  EXPECT_TRUE(setup.WriteEventSections(document, protocol));
  // Closes Properties before the text is taken, so the result is a complete document.
  document.LeaveElement();
  return document.GetText();
}

inline void ReadProperties(CvxTamberSetup& setup, const VxString& text,
                           const VxString& protocol = kProtocol) {
  // The three readers share one document, so none may rely on the position where the one before it
  // stopped.
  CvxXmlDocument document(text);
  EXPECT_TRUE(setup.ReadSetupSection(document));
  EXPECT_TRUE(setup.ReadMuxSection(document));
  EXPECT_TRUE(setup.ReadEventSections(document, protocol));
}

// Each line followed by CR LF.
inline VxString Lines(std::initializer_list<VxStringView> lines) {
  VxString text;
  for (VxStringView line : lines) {
    text += line;
    text += u"\r\n";
  }
  return text;
}

inline VxString Repeat(VxStringView text, int count, VxStringView separator) {
  VxString joined;
  for (int i = 0; i < count; ++i) {
    // Separators go only between copies; a count of zero or less gives empty text.
    if (i > 0) joined += separator;
    joined += text;
  }
  return joined;
}
