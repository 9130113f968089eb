#include "game/core/text/CompositeFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace game {
namespace {

// Significant digits a value keeps before any pattern rounds it, as the
// interface has always shown floats and doubles.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

/// A decimal magnitude: 0.d1d2d3... x 10^exp, no leading or trailing zeros in
/// digits (empty digits is zero).
struct Decimal {
  bool negative = false;
  std::string digits;
  int exp = 0;
  bool IsZero() const { return digits.empty(); }
};

void Trim(Decimal& d) {
  size_t end = d.digits.find_last_not_of('0');
  d.digits.resize(end == std::string::npos ? 0 : end + 1);
}

Decimal FromInteger(int64_t v) {
  Decimal d;
  d.negative = v < 0;
  // Through unsigned so that the most negative value has a magnitude.
  uint64_t mag = d.negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  d.digits = std::to_string(mag);
  if (mag == 0) d.digits.clear();
  d.exp = static_cast<int>(d.digits.size());
  Trim(d);
  return d;
}

// The exact binary value's leading digits: glibc prints them exactly, so a
// true half is seen as one and is not lost to the library's own rounding.
Decimal FromReal(double v) {
  Decimal d;
  d.negative = std::signbit(v);
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.60e", std::fabs(v));
  const char* e = std::strchr(buf, 'e');
  for (const char* p = buf; p < e; ++p)
    if (*p != '.') d.digits.push_back(*p);
  d.exp = std::atoi(e + 1) + 1;
  Trim(d);
  if (d.digits.empty()) d.exp = 0;
  return d;
}

/// Keeps the first `keep` digits (keep may be 0 or negative), a dropped half
/// or more rounding the magnitude up: halves go away from zero.
void RoundAt(Decimal& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      ++d.digits[static_cast<size_t>(i)];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exp;
    }
  }
  Trim(d);
  if (d.digits.empty()) d.exp = 0;
}

void RoundSignificant(Decimal& d, int digits) { RoundAt(d, digits); }
void RoundDecimals(Decimal& d, int decimals) {
  if (!d.IsZero()) RoundAt(d, d.exp + decimals);
}

/// Integer digits and fraction digits of the value, unpadded.
void Split(const Decimal& d, std::string& whole, std::string& fraction) {
  whole.clear();
  fraction.clear();
  if (d.IsZero()) return;
  const int n = static_cast<int>(d.digits.size());
  if (d.exp <= 0) {
    fraction.assign(static_cast<size_t>(-d.exp), '0');
    fraction += d.digits;
    return;
  }
  if (d.exp >= n) {
    whole = d.digits + std::string(static_cast<size_t>(d.exp - n), '0');
    return;
  }
  whole = d.digits.substr(0, static_cast<size_t>(d.exp));
  fraction = d.digits.substr(static_cast<size_t>(d.exp));
}

// The general form: fixed notation unless the exponent reaches the precision
// or falls to -5 or below, then "d.dddE+XX".
std::string General(Decimal d, int precision) {
  RoundSignificant(d, precision);
  if (d.IsZero()) return "0";
  std::string out = d.negative ? "-" : "";
  const int sciExp = d.exp - 1;
  if (sciExp >= precision || sciExp <= -5) {
    out += d.digits[0];
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", sciExp < 0 ? '-' : '+', std::abs(sciExp));
    return out + e;
  }
  std::string whole, fraction;
  Split(d, whole, fraction);
  out += whole.empty() ? "0" : whole;
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

struct DigitPattern {
  std::string prefix, suffix;
  int minWhole = 0;     // digits before the point always shown ('0' from the first one on)
  int minFraction = 0;  // decimals always shown (up to the last '0')
  int maxFraction = 0;  // decimals shown at most
};

bool IsPlaceholder(char c) { return c == '0' || c == '#' || c == '.'; }

bool ParsePattern(std::string_view p, DigitPattern& out) {
  size_t first = 0;
  while (first < p.size() && !IsPlaceholder(p[first])) ++first;
  if (first == p.size()) return false;  // no digit at all ("F1", "N", "x")
  size_t last = p.size() - 1;
  while (!IsPlaceholder(p[last])) --last;
  std::string_view number = p.substr(first, last - first + 1);
  out.prefix = std::string(p.substr(0, first));
  out.suffix = std::string(p.substr(last + 1));
  // Anything between the placeholders (grouping, exponents, sections, quoted
  // text) is more than this formatter reads.
  for (char c : number)
    if (!IsPlaceholder(c)) return false;
  for (char c : out.prefix + out.suffix)
    if (c == ';' || c == '%' || c == '\\' || c == '\'' || c == '"') return false;
  size_t point = number.find('.');
  if (point != std::string_view::npos && number.find('.', point + 1) != std::string_view::npos) return false;
  std::string_view whole = number.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
  size_t zero = whole.find('0');
  out.minWhole = zero == std::string_view::npos ? 0 : static_cast<int>(whole.size() - zero);
  size_t lastZero = fraction.rfind('0');
  out.minFraction = lastZero == std::string_view::npos ? 0 : static_cast<int>(lastZero + 1);
  out.maxFraction = static_cast<int>(fraction.size());
  return true;
}

std::string ApplyPattern(Decimal d, const DigitPattern& p) {
  RoundDecimals(d, p.maxFraction);
  std::string whole, fraction;
  Split(d, whole, fraction);
  if (static_cast<int>(whole.size()) < p.minWhole) whole.insert(0, static_cast<size_t>(p.minWhole) - whole.size(), '0');
  if (static_cast<int>(fraction.size()) < p.minFraction)
    fraction.append(static_cast<size_t>(p.minFraction) - fraction.size(), '0');
  // A value that rounds to zero has no sign: a clock a moment past zero reads 00.
  std::string out = d.negative && !d.IsZero() ? "-" : "";
  out += p.prefix + whole;
  if (!fraction.empty()) out += "." + fraction;
  return out + p.suffix;
}

std::string NonFinite(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Infinity" : "Infinity";
}

}  // namespace

bool CompositeFormat::FormatValue(const FormatArg& value, std::string_view numberPattern, std::string& out) {
  using Kind = FormatArg::Kind;
  // Texts and truth values take no pattern.
  if (value.kind() == Kind::Text) {
    out = std::string(value.text());
    return true;
  }
  if (value.kind() == Kind::Bool) {
    out = value.integer() ? "True" : "False";
    return true;
  }
  DigitPattern pattern;
  const bool general = numberPattern.empty();
  if (!general && !ParsePattern(numberPattern, pattern)) return false;
  if (value.kind() == Kind::Integer) {
    Decimal d = FromInteger(value.integer());
    out = general ? General(d, 20) : ApplyPattern(d, pattern);
    return true;
  }
  if (!std::isfinite(value.real())) {
    out = NonFinite(value.real());
    return true;
  }
  const int precision = value.kind() == Kind::Float ? kFloatDigits : kDoubleDigits;
  Decimal d = FromReal(value.real());
  if (general) {
    out = General(d, precision);
  } else {
    RoundSignificant(d, precision);
    out = ApplyPattern(d, pattern);
  }
  return true;
}

std::string CompositeFormat::Format(std::string_view pattern, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(pattern.size() + 8);
  auto fault = [&](size_t at, const std::string& what) {
    engine::Log::Error("CompositeFormat: " + what + " at position " + std::to_string(at) + " of \"" +
                       std::string(pattern) + "\"");
  };
  size_t i = 0;
  while (i < pattern.size()) {
    char c = pattern[i];
    if (c == '}') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      fault(i, "'}' without '{' (write '}}' for a brace)");
      out += '}';
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    size_t close = pattern.find('}', i + 1);
    if (close == std::string_view::npos) {
      fault(i, "'{' without '}'");
      out += pattern.substr(i);
      break;
    }
    std::string_view item = pattern.substr(i + 1, close - i - 1);
    std::string_view verbatim = pattern.substr(i, close - i + 1);
    i = close + 1;
    size_t colon = item.find(':');
    std::string_view index = item.substr(0, colon);
    std::string_view spec = colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
    bool digitsOnly = !index.empty() && index.size() < 9;
    for (char d : index) digitsOnly = digitsOnly && d >= '0' && d <= '9';
    if (!digitsOnly) {
      fault(i - verbatim.size(), "item " + std::string(verbatim) + " needs an argument number");
      out += verbatim;
      continue;
    }
    size_t n = static_cast<size_t>(std::atoi(std::string(index).c_str()));
    if (n >= args.size()) {
      fault(i - verbatim.size(),
            "item " + std::string(verbatim) + " has no argument (" + std::to_string(args.size()) + " given)");
      out += verbatim;
      continue;
    }
    std::string text;
    if (!FormatValue(args[n], spec, text)) {
      fault(i - verbatim.size(), "pattern \"" + std::string(spec) + "\" is not a digit pattern of 0, # and one '.'");
      out += verbatim;
      continue;
    }
    out += text;
  }
  return out;
}

}  // namespace game
