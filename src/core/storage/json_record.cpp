#include "core/storage/json_record.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "core/math/float_text.h"

namespace regolith {

bool RecordProblem::Expect(std::string_view what) {
  where.clear();
  expected = what;
  return false;
}

void RecordProblem::InMember(std::string_view member) {
  if (where.empty()) {
    where = member;
  } else if (where.front() == '[') {
    where = std::string(member) + where;
  } else {
    where = std::string(member) + "." + where;
  }
}

void RecordProblem::AtIndex(size_t index) {
  const std::string step = "[" + std::to_string(index) + "]";
  if (where.empty() || where.front() == '[') {
    where = step + where;
  } else {
    where = step + "." + where;
  }
}

std::string RecordProblem::Describe() const {
  if (where.empty()) return "the content should be " + expected;
  return "\"" + where + "\" should be " + expected;
}

namespace record_detail {

void WriteFloat(RecordJson& out, float value) {
  if (!std::isfinite(value)) {
    out = nullptr;
    return;
  }
  // JSON holds doubles, so store the double nearest to the float's shortest decimal text: it prints
  // as that short text. For a handful of floats (7.038531e-26 is one) going text -> double -> float
  // rounds twice and lands on the neighbouring float; those are stored as their exact double instead.
  const std::string text = RoundTripFloat(value);
  double shortest = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), shortest);
  out = static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

bool ReadFloat(const RecordJson& in, float& value, RecordProblem& problem) {
  if (in.is_null()) return true;  // a NaN or infinity was saved: keep the default
  if (!in.is_number()) return problem.Expect("a number");
  const double number = in.get<double>();
  // Anything below this rounds to a finite float; the largest float itself prints a little above it.
  if (std::abs(number) >= 0x1.ffffffp127) return problem.Expect("a number within float range");
  value = static_cast<float>(number);
  return true;
}

bool ReadInt32(const RecordJson& in, std::int32_t& value, RecordProblem& problem) {
  constexpr double kLowest = std::numeric_limits<std::int32_t>::lowest();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  double number = 0.0;
  if (in.is_number_unsigned()) {
    const std::uint64_t whole = in.get<std::uint64_t>();
    if (whole > static_cast<std::uint64_t>(kHighest)) return problem.Expect("a 32-bit whole number");
    number = static_cast<double>(whole);
  } else if (in.is_number_integer()) {
    const std::int64_t whole = in.get<std::int64_t>();
    if (whole < static_cast<std::int64_t>(kLowest) || whole > static_cast<std::int64_t>(kHighest)) {
      return problem.Expect("a 32-bit whole number");
    }
    number = static_cast<double>(whole);
  } else if (in.is_number_float()) {
    number = in.get<double>();
    if (number != std::trunc(number) || number < kLowest || number > kHighest) {
      return problem.Expect("a 32-bit whole number");
    }
  } else {
    return problem.Expect("a 32-bit whole number");
  }
  value = static_cast<std::int32_t>(number);
  return true;
}

bool InDeclarationOrder(std::initializer_list<const void*> fieldAddresses) {
  const void* previous = nullptr;
  for (const void* address : fieldAddresses) {
    if (previous != nullptr && !std::less<const void*>()(previous, address)) return false;
    previous = address;
  }
  return true;
}

}  // namespace record_detail

std::string RecordJsonText(const RecordJson& json) {
  return json.dump(-1, ' ', false, RecordJson::error_handler_t::replace);
}

}  // namespace regolith
