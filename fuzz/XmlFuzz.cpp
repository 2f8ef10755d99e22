// Parses arbitrary input, then navigates and edits the document by a short script taken
// from the input; after every step the records must still describe the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzTargets.h"
#include "tests/xml/XmlDocumentChecker.h"
#include "xml/CvxXmlDocument.h"

namespace {

constexpr size_t kScriptLength = 24;

void Require(const CvxXmlDocument& document, const char* step) {
  const std::string problem = XmlDocumentChecker(document).Check();
  if (!problem.empty()) {
    std::fprintf(stderr, "after %s: %s\n", step, problem.c_str());
    FuzzFailure("the records break a rule");
  }
}

// Whether the records are those a fresh parse of the text gives: element by element the
// same depth, extent, tag lengths and flags.
bool MatchesFreshParse(const CvxXmlDocument& document) {
  const CvxXmlDocument reparsed(document.GetText());
  const std::vector<InspectedElement> ours = XmlDocumentChecker(document).Elements();
  const std::vector<InspectedElement> fresh = XmlDocumentChecker(reparsed).Elements();
  return std::equal(ours.begin(), ours.end(), fresh.begin(), fresh.end(),
                    [](const InspectedElement& a, const InspectedElement& b) {
                      return a.depth == b.depth && a.record.start == b.record.start &&
                             a.record.length == b.record.length &&
                             a.record.tagLengths == b.record.tagLengths && a.record.flags == b.record.flags;
                    });
}

// Text that parsed without a problem and records that agree with it stay so through edits
// that write elements and attributes, or one well-formed element of markup.
bool InStep(const CvxXmlDocument& document) {
  const XmlDocumentChecker inspector(document);
  return inspector.HasRecords() && (inspector.Record(0).flags & ElementRecord::kIllFormed) == 0 &&
         MatchesFreshParse(document);
}

// A piece of the text chosen by `pick`, used as a path, a fragment or escaping input.
VxStringView PieceOf(const VxString& text, uint8_t pick) {
  if (text.empty()) {
    return {};
  }
  const size_t start = (pick * 131u) % text.size();
  return VxStringView(text).substr(start, 1 + pick % 40);
}

// Answers whether the step was an edit that must keep text and records in step.
bool RunStep(CvxXmlDocument& document, const VxString& input, uint8_t op) {
  const uint8_t pick = op >> 4;
  switch (op & 15) {
    case 0:
      document.ResetPosition();
      break;
    case 1:
      document.FindElement();
      break;
    case 2:
      document.FindElement(PieceOf(input, pick));
      break;
    case 3:
      document.FindChildElement();
      break;
    case 4:
      document.EnterElement();
      break;
    case 5:
      document.LeaveElement();
      break;
    case 6:
      document.GetElementName();
      document.GetChildElementName();
      document.GetAttribute(PieceOf(input, pick));
      break;
    case 7:
      document.GetElementMarkup();
      break;
    case 8:
      document.AddElement(u"e", pick % 2 ? u"v<&>'" : u"");
      return true;
    case 9:
      document.AddChildElement(u"c", pick % 3 ? u"" : u"x");
      return true;
    case 10: {
      const VxStringView name = pick % 2 ? u"k" : u"a";
      const VxStringView value = PieceOf(input, pick);
      // The attribute written reads back as written (seen from the child, when the
      // positions allow entering it).
      if (document.SetChildAttribute(name, value) && document.EnterElement()) {
        const bool readBack = document.GetAttribute(name) == value;
        document.LeaveElement();
        if (!readBack) {
          FuzzFailure("an attribute set does not read back");
        }
      }
      return true;
    }
    case 11:
      return document.AddChildMarkup(PieceOf(input, pick));
    case 12:
      document.FindElement(pick % 2 ? u"//*[@a]" : u"/*/*[2]");
      break;
    case 13:
      document.FindChildElement(pick % 2 ? u"*[b]/x" : u"*[@k='v']");
      break;
    case 14: {
      const VxStringView piece = PieceOf(input, pick);
      const VxString escaped = CvxXmlDocument::EscapeText(piece, CvxXmlDocument::Escape::Attribute);
      if (CvxXmlDocument::UnescapeText(escaped) != piece) {
        FuzzFailure("escaping does not round-trip");
      }
      break;
    }
    default:
      document.FindChildElement(PieceOf(input, pick));
      break;
  }
  return false;
}

}  // namespace

int FuzzXmlDocument(const uint8_t* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  const size_t script = std::min(kScriptLength, size - 1);
  const VxString text = FuzzText(data + 1 + script, size - 1 - script, (data[0] & 1) != 0);
  CvxXmlDocument document(text);
  Require(document, "parsing");
  document.IsWellFormed();
  for (size_t step = 0; step < script; ++step) {
    const bool inStep = InStep(document);
    if (RunStep(document, text, data[1 + step]) && inStep && !MatchesFreshParse(document)) {
      FuzzFailure("an edit left records that a fresh parse does not give");
    }
    Require(document, "a step");
  }
  return 0;
}

VX_FUZZ_TARGET(FuzzXmlDocument)
