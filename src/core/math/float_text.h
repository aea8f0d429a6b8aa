// Text forms of floats: FloatText for anything shown to the player or written to logs,
// RoundTripFloat for data files that must read back bit for bit.
#pragma once

#include <string>

namespace regolith {

// General decimal form: at most seven significant digits, no trailing zeros, and plain decimals
// (no exponent) for 1e-5 <= |v| < 1e15: 20 -> "20", 12.5 -> "12.5", 1/3 -> "0.3333333",
// 123456789 -> "123456800". Outside that range: "1.5E-07", "3.402823E+38". Zero (either sign) is
// "0"; non-finite values are "NaN", "Infinity" and "-Infinity".
std::string FloatText(float v);

// Shortest text that reads back to the same float ("0.1", "1e+20", "3.4028235e+38").
// Non-finite values give "nan", "inf", "-inf", which JSON cannot hold: callers writing JSON must
// not pass them.
std::string RoundTripFloat(float v);

}  // namespace regolith
