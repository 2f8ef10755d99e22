#include "platform/Format.h"

#include <cstdio>
#include <string>

namespace {

enum class Width { Bits8, Bits16, Bits32, Bits64 };

struct Conversion {
  std::string flags;
  int width = -1;
  int precision = -1;
  Width size = Width::Bits32;  // the Windows sizes: int and long are 32 bits, I64 and ll 64
  char type = 0;
};

bool IsFlag(char16_t c) { return c == u'-' || c == u'+' || c == u' ' || c == u'#' || c == u'0'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

class FormatReader {
 public:
  FormatReader(VxStringView format, std::span<const FormatArg> args) : format_(format), args_(args) {}

  VxString Run() {
    while (pos_ < format_.size()) {
      const char16_t c = format_[pos_++];
      if (c != u'%') {
        out_.push_back(c);
        continue;
      }
      if (pos_ < format_.size() && format_[pos_] == u'%') {
        out_.push_back(u'%');
        ++pos_;
        continue;
      }
      const size_t start = pos_ - 1;
      Conversion conv;
      if (!ReadConversion(conv)) {
        out_.append(format_.substr(start));  // a broken trailing conversion is kept as text
        break;
      }
      Emit(conv);
    }
    return std::move(out_);
  }

 private:
  const FormatArg* NextArg() { return next_ < args_.size() ? &args_[next_++] : nullptr; }

  int ReadNumberOrStar() {
    if (pos_ < format_.size() && format_[pos_] == u'*') {
      ++pos_;
      const FormatArg* arg = NextArg();
      return arg && arg->kind() != FormatArg::Kind::Text && arg->kind() != FormatArg::Kind::Real
                 ? static_cast<int>(arg->asSigned())
                 : 0;
    }
    int value = 0;
    while (pos_ < format_.size() && IsDigit(format_[pos_])) {
      if (value < 100000) value = value * 10 + (format_[pos_] - u'0');
      ++pos_;
    }
    return value;
  }

  bool Consume(VxStringView token) {
    if (format_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }

  bool ReadConversion(Conversion& conv) {
    while (pos_ < format_.size() && IsFlag(format_[pos_]))
      conv.flags.push_back(static_cast<char>(format_[pos_++]));
    if (pos_ < format_.size() && (IsDigit(format_[pos_]) || format_[pos_] == u'*')) {
      conv.width = ReadNumberOrStar();
      if (conv.width < 0) {
        conv.flags.push_back('-');
        conv.width = -conv.width;
      }
    }
    if (pos_ < format_.size() && format_[pos_] == u'.') {
      ++pos_;
      conv.precision = ReadNumberOrStar();
    }
    if (Consume(u"I64") || Consume(u"ll") || Consume(u"j") || Consume(u"z") || Consume(u"t") ||
        Consume(u"q")) {
      conv.size = Width::Bits64;
    } else if (Consume(u"I32") || Consume(u"l") || Consume(u"L") || Consume(u"w")) {
      conv.size = Width::Bits32;
    } else if (Consume(u"hh")) {
      conv.size = Width::Bits8;
    } else if (Consume(u"h")) {
      conv.size = Width::Bits16;
    }
    if (pos_ >= format_.size()) return false;
    const char16_t type = format_[pos_++];
    if (type > 0x7F) return false;
    conv.type = static_cast<char>(type);
    return true;
  }

  std::string NarrowSpec(const Conversion& conv, const char* length) const {
    std::string spec = "%" + conv.flags;
    if (conv.width >= 0) spec += std::to_string(conv.width);
    if (conv.precision >= 0) {
      spec += '.';
      spec += std::to_string(conv.precision);
    }
    return spec + length + conv.type;
  }

  void AppendNarrow(const std::string& spec, auto value) {
    char buffer[512];
    const int n = std::snprintf(buffer, sizeof buffer, spec.c_str(), value);
    if (n <= 0) return;
    if (static_cast<size_t>(n) < sizeof buffer) {
      out_.append(buffer, buffer + n);
      return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), spec.c_str(), value);
    out_.append(big.begin(), big.begin() + n);
  }

  static uint64_t Truncate(uint64_t value, Width size) {
    switch (size) {
      case Width::Bits8:
        return value & 0xFF;
      case Width::Bits16:
        return value & 0xFFFF;
      case Width::Bits32:
        return value & 0xFFFFFFFF;
      case Width::Bits64:
        return value;
    }
    return value;
  }

  static int64_t SignExtend(uint64_t value, Width size) {
    switch (size) {
      case Width::Bits8:
        return static_cast<int8_t>(value);
      case Width::Bits16:
        return static_cast<int16_t>(value);
      case Width::Bits32:
        return static_cast<int32_t>(value);
      case Width::Bits64:
        return static_cast<int64_t>(value);
    }
    return static_cast<int64_t>(value);
  }

  void PadText(VxStringView text, const Conversion& conv) {
    if (conv.precision >= 0 && static_cast<size_t>(conv.precision) < text.size())
      text = text.substr(0, conv.precision);
    const size_t pad =
        conv.width > 0 && static_cast<size_t>(conv.width) > text.size() ? conv.width - text.size() : 0;
    const bool left = conv.flags.find('-') != std::string::npos;
    if (!left) out_.append(pad, u' ');
    out_.append(text);
    if (left) out_.append(pad, u' ');
  }

  void Emit(const Conversion& conv) {
    const FormatArg* arg = NextArg();
    if (!arg) return;
    const bool isText = arg->kind() == FormatArg::Kind::Text;
    const bool isReal = arg->kind() == FormatArg::Kind::Real;
    switch (conv.type) {
      case 'd':
      case 'i':
        if (isText) return;
        AppendNarrow(NarrowSpec(conv, "ll"),
                     static_cast<long long>(
                         SignExtend(isReal ? static_cast<uint64_t>(static_cast<int64_t>(arg->asReal()))
                                           : static_cast<uint64_t>(arg->asSigned()),
                                    conv.size)));
        return;
      case 'u':
      case 'x':
      case 'X':
      case 'o':
        if (isText || isReal) return;
        AppendNarrow(NarrowSpec(conv, "ll"),
                     static_cast<unsigned long long>(Truncate(arg->asUnsigned(), conv.size)));
        return;
      case 'c':
      case 'C': {
        if (isText || isReal) return;
        const char16_t ch = static_cast<char16_t>(arg->asUnsigned());
        PadText(VxStringView(&ch, 1), conv);
        return;
      }
      case 's':
      case 'S':
        if (isText) PadText(arg->asText(), conv);
        return;
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G':
      case 'a':
      case 'A': {
        if (isText) return;
        const double value = isReal ? arg->asReal()
                             : arg->kind() == FormatArg::Kind::Signed
                                 ? static_cast<double>(arg->asSigned())
                                 : static_cast<double>(arg->asUnsigned());
        AppendNarrow(NarrowSpec(conv, ""), value);
        return;
      }
      default:
        return;  // unknown conversion: consumes its argument, prints nothing
    }
  }

  VxStringView format_;
  std::span<const FormatArg> args_;
  size_t pos_ = 0;
  size_t next_ = 0;
  VxString out_;
};

}  // namespace

VxString FormatTextV(VxStringView format, std::span<const FormatArg> args) {
  return FormatReader(format, args).Run();
}
