/*
 * FloatText lets printf round once, then rearranges the resulting digits as text, so no second
 * rounding can creep in; RoundTripFloat leaves the choice of digits to to_chars.
 */
#include "core/math/float_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace regolith {

std::string FloatText(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0.0f ? "Infinity" : "-Infinity";
  // Also catches negative zero, which would otherwise need its sign dropped.
  if (v == 0.0f) return "0";

  // Seven significant digits, rounded once by printf: "d.dddddde[+-]XX".
  char buf[32];
  // 12.5 prints as "1.250000e+01": the first digit is at index 0, six more start at 2 and the
  // signed exponent at 9.
  std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(std::fabs(v)));
  std::string digits;
  digits += buf[0];
  digits.append(buf + 2, 6);
  const int exponent = std::atoi(buf + 9);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = v < 0.0f ? "-" : "";
  if (exponent >= -5 && exponent < 15) {
    if (exponent >= 0) {
      const size_t intDigits = static_cast<size_t>(exponent) + 1;
      // 20 has digits "2" and exponent 1, so one zero fills the second place.
      if (digits.size() <= intDigits) {
        out += digits;
        out.append(intDigits - digits.size(), '0');
      } else {
        out += digits.substr(0, intDigits);
        out += '.';
        out += digits.substr(intDigits);
      }
    } else {
      out += "0.";
      // 0.05 has exponent -2, so one zero precedes the "5".
      out.append(static_cast<size_t>(-exponent - 1), '0');
      out += digits;
    }
    return out;
  }
  out += digits[0];
  if (digits.size() > 1) {
    out += '.';
    out += digits.substr(1);
  }
  char exp[16];
  std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + exp;
}

std::string RoundTripFloat(float v) {
  char buf[32];
  const auto result = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminator; result.ptr marks the end.
  return std::string(buf, result.ptr);
}

}  // namespace regolith
