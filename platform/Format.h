#pragma once
// printf-style formatting that takes the system's format strings verbatim:
// %d %i %u %x %X %o %c %s %e %f %g with flags, width and precision, the length modifiers
// l, ll, h, hh, I64 and z, and %% . %s takes a text argument. A conversion without a
// matching argument, or with an argument of the wrong kind, prints nothing for that
// conversion; surplus arguments are ignored. Never reads outside the format or arguments.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <type_traits>

#include "platform/Text.h"

class FormatArg {
 public:
  enum class Kind { Signed, Unsigned, Real, Text };

  template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char16_t>)
      FormatArg(I value) {
    if constexpr (std::is_signed_v<I>) {
      kind_ = Kind::Signed;
      signed_ = value;
    } else {
      kind_ = Kind::Unsigned;
      unsigned_ = value;
    }
  }
  FormatArg(bool value) : kind_(Kind::Signed), signed_(value ? 1 : 0) {}
  FormatArg(char16_t value) : kind_(Kind::Unsigned), unsigned_(value) {}
  FormatArg(double value) : kind_(Kind::Real), real_(value) {}
  FormatArg(const VxString& value) : kind_(Kind::Text), text_(value) {}
  FormatArg(VxStringView value) : kind_(Kind::Text), text_(value) {}
  FormatArg(const char16_t* value) : kind_(Kind::Text), text_(value ? VxStringView(value) : VxStringView()) {}

  Kind kind() const { return kind_; }
  int64_t asSigned() const { return kind_ == Kind::Signed ? signed_ : static_cast<int64_t>(unsigned_); }
  uint64_t asUnsigned() const { return kind_ == Kind::Unsigned ? unsigned_ : static_cast<uint64_t>(signed_); }
  double asReal() const { return real_; }
  VxStringView asText() const { return text_; }

 private:
  Kind kind_;
  int64_t signed_ = 0;
  uint64_t unsigned_ = 0;
  double real_ = 0;
  VxStringView text_;
};

VxString FormatTextV(VxStringView format, std::span<const FormatArg> args);

template <class... Args>
VxString FormatText(VxStringView format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatTextV(format, {});
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatTextV(format, list);
  }
}
