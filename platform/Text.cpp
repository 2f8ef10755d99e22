#include "platform/Text.h"

#include <cstdint>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendCodePoint(VxString& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

struct Utf8Lead {
  int continuationBytes;
  char32_t initialBits;
  char32_t minimum;  // smallest value that needs this length (rejects overlong forms)
};

// Returns false for bytes that cannot start a sequence.
bool ClassifyLead(uint8_t byte, Utf8Lead& lead) {
  if (byte >= 0xC2 && byte <= 0xDF)
    lead = {1, char32_t(byte & 0x1F), 0x80};
  else if (byte >= 0xE0 && byte <= 0xEF)
    lead = {2, char32_t(byte & 0x0F), 0x800};
  else if (byte >= 0xF0 && byte <= 0xF4)
    lead = {3, char32_t(byte & 0x07), 0x10000};
  else
    return false;
  return true;
}

}  // namespace

VxString Utf8ToText(std::string_view utf8) {
  VxString out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto byte = static_cast<uint8_t>(utf8[i]);
    if (byte < 0x80) {
      out.push_back(byte);
      ++i;
      continue;
    }
    Utf8Lead lead;
    if (!ClassifyLead(byte, lead)) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    char32_t cp = lead.initialBits;
    size_t next = i + 1;
    int taken = 0;
    while (taken < lead.continuationBytes && next < utf8.size() &&
           (static_cast<uint8_t>(utf8[next]) & 0xC0) == 0x80) {
      cp = (cp << 6) | (static_cast<uint8_t>(utf8[next]) & 0x3F);
      ++next;
      ++taken;
    }
    const bool complete = taken == lead.continuationBytes;
    const bool valid = complete && cp >= lead.minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    AppendCodePoint(out, valid ? cp : kReplacement);
    i = next;
  }
  return out;
}

std::string TextToUtf8(VxStringView text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

VxString WidenLatin1(std::string_view bytes) {
  VxString out(bytes.size(), u'\0');
  for (size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<uint8_t>(bytes[i]);
  return out;
}

std::string NarrowLowBytes(VxStringView text) {
  std::string out(text.size(), '\0');
  for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(text[i] & 0xFF);
  return out;
}
