// Reads a Properties document (or an event list) into a setup and checks the writers:
// write -> read -> write gives the same text, the text is one well-formed element, and a
// copy and an assigned setup write exactly what the original writes.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTargets.h"
#include "setup/CvxTamberSetup.h"
#include "xml/CvxXmlDocument.h"

namespace {

const VxString kProtocol = u"InfiniBand Packet";

VxString WriteProperties(const CvxTamberSetup& setup) {
  CvxXmlDocument document;
  document.AddElement(u"Properties");
  document.EnterElement();
  if (!setup.WriteSetupSection(document) || !setup.WriteMuxSection(document) ||
      !setup.WriteEventSections(document, kProtocol)) {
    FuzzFailure("a section writer failed");
  }
  return document.GetText();
}

void ReadProperties(CvxTamberSetup& setup, const VxString& text) {
  CvxXmlDocument document(text);
  setup.ReadSetupSection(document);
  setup.ReadMuxSection(document);
  setup.ReadEventSections(document, kProtocol);
}

}  // namespace

int FuzzSetupProperties(const uint8_t* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  const VxString text = FuzzText(data + 1, size - 1, (data[0] & 1) != 0);
  CvxTamberSetup setup;
  if ((data[0] & 2) != 0) {
    setup.ImportEventList(text, kProtocol);
  } else {
    ReadProperties(setup, text);
  }
  const VxString written = WriteProperties(setup);
  if (!CvxXmlDocument(written).IsWellFormed()) {
    FuzzFailure("the Properties document written is not well formed");
  }
  CvxTamberSetup reread;
  ReadProperties(reread, written);
  if (WriteProperties(reread) != written) {
    FuzzFailure("write -> read -> write changes the document");
  }
  const CvxTamberSetup copy(setup);
  if (WriteProperties(copy) != written) {
    FuzzFailure("a copy writes another document");
  }
  CvxTamberSetup assigned;
  assigned.AddEvent();
  assigned = setup;
  if (WriteProperties(assigned) != written) {
    FuzzFailure("an assigned setup writes another document");
  }
  return 0;
}

VX_FUZZ_TARGET(FuzzSetupProperties)
