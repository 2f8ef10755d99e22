#pragma once
// The label symbols document with which the host names the values of a group's
// recognizer signal.
#include <span>

#include "platform/Text.h"

struct LabelSymbol {
  VxString eventName;
  int recognizer;  // 0..3
};

// The signal value that names recognizer 0..3 ("bXXX1" .. "b1XXX"); empty for another index.
VxStringView RecognizerSymbolValue(int recognizer);

// The document for one module, one symbol line per entry in the order given. Names stand
// as they are, except that '&', '<' and '"' are written as character references.
VxString BuildLabelSymbols(VxStringView signalName, std::span<const LabelSymbol> symbols);
