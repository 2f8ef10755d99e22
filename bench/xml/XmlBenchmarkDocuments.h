#pragma once
// Generated documents of three kinds for the parse benchmark, in the program's text type
// and in UTF-8 (the same characters) for the peer parsers.
#include <cstddef>
#include <string>

#include "platform/Text.h"

enum class DocumentKind { Properties, Markup, Text };

const char* KindName(DocumentKind kind);

// About `size` characters of well-formed XML of the given kind (ASCII only).
std::string MakeDocument(DocumentKind kind, size_t size);
