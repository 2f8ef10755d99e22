// Escaping of text and attribute values, and the decoding of entity and character references.
#include <array>

#include "platform/TextNumbers.h"
#include "xml/CvxXmlDocument.h"

namespace {

struct NamedEntity {
  VxStringView reference;  // after the '&'
  char16_t character;
};

constexpr std::array<NamedEntity, 5> kNamedEntities{{
    {u"lt;", u'<'},
    {u"amp;", u'&'},
    {u"gt;", u'>'},
    {u"apos;", u'\''},
    {u"quot;", u'"'},
}};

const char16_t* EscapeFor(char16_t c, CvxXmlDocument::Escape mode) {
  switch (c) {
    case u'<':
      return u"&lt;";
    case u'&':
      return u"&amp;";
    case u'>':
      return u"&gt;";
    case u'\'':
      return mode == CvxXmlDocument::Escape::Attribute ? u"&apos;" : nullptr;
    case u'"':
      return mode == CvxXmlDocument::Escape::Attribute ? u"&quot;" : nullptr;
    default:
      return nullptr;
  }
}

// Appends the character with that code; false (nothing appended) for 0 and codes that
// are no Unicode character.
bool AppendCode(VxString& out, int64_t code) {
  if (code <= 0 || code > 0x10FFFF) {
    return false;
  }
  if (code < 0x10000) {
    out.push_back(static_cast<char16_t>(code));
  } else {
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
  }
  return true;
}

// Decodes the reference behind an '&' at text[0]; answers how many characters it used (0 = none).
size_t DecodeReference(VxStringView text, VxString& out) {
  const VxStringView rest = text.substr(1);
  for (const NamedEntity& entity : kNamedEntities) {
    if (rest.starts_with(entity.reference)) {
      out.push_back(entity.character);
      return 1 + entity.reference.size();
    }
  }
  if (!rest.starts_with(u"#")) {
    return 0;
  }
  const bool hex = rest.starts_with(u"#x");
  const size_t digitsAt = hex ? 2 : 1;
  // The ';' must come within the first eight characters after the '#' or the 'x'.
  const size_t semicolon = rest.substr(digitsAt, 8).find(u';');
  if (semicolon == VxStringView::npos) {
    return 0;
  }
  // At most seven digits: the value fits the standard conversion's 32 bits.
  const int64_t code = ReadStandardSigned(rest.substr(digitsAt, semicolon), hex ? 16 : 10);
  return AppendCode(out, code) ? 1 + digitsAt + semicolon + 1 : 0;
}

}  // namespace

VxString CvxXmlDocument::EscapeText(VxStringView text, Escape mode) {
  VxString out;
  out.reserve(text.size() + text.size() / 10 + 7);
  size_t plain = 0;  // start of the run of characters copied as they are
  for (size_t at = 0; at < text.size(); ++at) {
    const char16_t* escaped = EscapeFor(text[at], mode);
    if (escaped == nullptr) {
      continue;
    }
    out.append(text.substr(plain, at - plain));
    plain = at + 1;
    if (out.capacity() - out.size() < 6) {
      out.reserve(out.capacity() * 4);
    }
    out.append(escaped);
  }
  out.append(text.substr(plain));
  return out;
}

VxString CvxXmlDocument::UnescapeText(const char16_t* text, int32_t length) {
  if (text == nullptr) {
    return {};
  }
  return UnescapeText(length < 0 ? VxStringView(text) : VxStringView(text, static_cast<size_t>(length)));
}

VxString CvxXmlDocument::UnescapeText(VxStringView text) {
  VxString out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const size_t next = text.find(u'&', at);
    if (next == VxStringView::npos) {
      out.append(text.substr(at));
      break;
    }
    out.append(text.substr(at, next - at));
    const size_t used = DecodeReference(text.substr(next), out);
    if (used == 0) {
      out.push_back(u'&');
    }
    at = next + (used == 0 ? 1 : used);
  }
  return out;
}
