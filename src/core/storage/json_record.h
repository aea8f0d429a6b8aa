// Stored records: plain structs of public fields that are saved as one JSON object on one line.
//
// A record lists its fields with REGOLITH_RECORD, placed after the struct in the struct's namespace:
//
//   struct Settings { bool first = true; Vec3 s{100, 25, 100}; std::vector<int32_t> ids; };
//   REGOLITH_RECORD(Settings, first, s, ids)
//
// Every field must be listed, in declaration order (a missing field fails to compile, a wrong order
// fails an assertion in debug builds). Each is stored under its own name in that order.
// Field types: bool, int32_t, float, std::string, Vec3 ({"x":..,"y":..,"z":..}), std::vector of any of
// these (a JSON array, [] when empty) and other records (a nested object by the same rules).
//
// Floats are written as the shortest text that reads back to the same float ("0.1", "1e-07");
// whole values carry a ".0" ("100.0"), integers do not ("100"). A NaN or infinity cannot be stored in
// JSON: it is written as null, and a null float reads back as the field's default.
//
// Reading starts from the record as it is (a fresh one holds its construction defaults): each member
// present overwrites its field, absent members leave the field alone, unknown members are ignored.
// A member of the wrong type makes the whole read fail with a RecordProblem saying where and what.
#pragma once

#include <cassert>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/math/vec3.h"

namespace regolith {

// Keeps members in insertion order, which is what makes declaration order survive the round trip.
using RecordJson = nlohmann::ordered_json;

// Where reading went wrong ("s.x", "homes[2].v") and what was expected there.
struct RecordProblem {
  std::string where;
  std::string expected;

  // Records the innermost failure; always returns false so readers can `return problem.Expect(..)`.
  bool Expect(std::string_view what);
  // Called on the way out, to prefix the member name or array index the failure sits in.
  void InMember(std::string_view member);
  void AtIndex(size_t index);
  // "\"s.x\" should be a number".
  std::string Describe() const;
};

namespace record_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
inline constexpr bool kUnsupportedField = false;

struct IgnoreField {
  template <class Field>
  void operator()(const char*, Field&) const {}
};

void WriteFloat(RecordJson& out, float value);
bool ReadFloat(const RecordJson& in, float& value, RecordProblem& problem);
bool ReadInt32(const RecordJson& in, std::int32_t& value, RecordProblem& problem);
bool InDeclarationOrder(std::initializer_list<const void*> fieldAddresses);

}  // namespace record_detail

// A type with a REGOLITH_RECORD line.
template <class T>
concept StoredRecord = requires(T& record) {
  RegolithVisitRecord(record, record_detail::IgnoreField{});
};

template <class T>
void WriteRecordValue(RecordJson& out, const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::string>) {
    out = value;
  } else if constexpr (std::is_same_v<T, float>) {
    record_detail::WriteFloat(out, value);
  } else if constexpr (std::is_same_v<T, Vec3>) {
    out = RecordJson::object();
    record_detail::WriteFloat(out["x"], value.x);
    record_detail::WriteFloat(out["y"], value.y);
    record_detail::WriteFloat(out["z"], value.z);
  } else if constexpr (record_detail::IsVector<T>::value) {
    out = RecordJson::array();
    for (const auto& element : value) {
      RecordJson stored;
      WriteRecordValue<typename T::value_type>(stored, element);
      out.push_back(std::move(stored));
    }
  } else if constexpr (StoredRecord<T>) {
    out = RecordJson::object();
    RegolithVisitRecord(value, [&out](const char* name, const auto& field) { WriteRecordValue(out[name], field); });
  } else {
    static_assert(record_detail::kUnsupportedField<T>,
                  "record fields are bool, int32_t, float, std::string, Vec3, std::vector of these, or records");
  }
}

template <class T>
bool ReadRecordValue(const RecordJson& in, T& value, RecordProblem& problem) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!in.is_boolean()) return problem.Expect("true or false");
    value = in.get<bool>();
    return true;
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    return record_detail::ReadInt32(in, value, problem);
  } else if constexpr (std::is_same_v<T, float>) {
    return record_detail::ReadFloat(in, value, problem);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!in.is_string()) return problem.Expect("text");
    value = in.get_ref<const std::string&>();
    return true;
  } else if constexpr (std::is_same_v<T, Vec3>) {
    if (!in.is_object()) return problem.Expect("an object");
    for (auto [name, component] : {std::pair{"x", &value.x}, std::pair{"y", &value.y}, std::pair{"z", &value.z}}) {
      const auto member = in.find(name);
      if (member == in.end()) continue;
      if (!record_detail::ReadFloat(*member, *component, problem)) {
        problem.InMember(name);
        return false;
      }
    }
    return true;
  } else if constexpr (record_detail::IsVector<T>::value) {
    if (!in.is_array()) return problem.Expect("an array");
    T elements;
    elements.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
      typename T::value_type element{};
      if (!ReadRecordValue(in[i], element, problem)) {
        problem.AtIndex(i);
        return false;
      }
      elements.push_back(std::move(element));
    }
    value = std::move(elements);
    return true;
  } else if constexpr (StoredRecord<T>) {
    if (!in.is_object()) return problem.Expect("an object");
    bool ok = true;
    RegolithVisitRecord(value, [&](const char* name, auto& field) {
      if (!ok) return;
      const auto member = in.find(name);
      if (member == in.end()) return;
      if (!ReadRecordValue(*member, field, problem)) {
        problem.InMember(name);
        ok = false;
      }
    });
    return ok;
  } else {
    static_assert(record_detail::kUnsupportedField<T>,
                  "record fields are bool, int32_t, float, std::string, Vec3, std::vector of these, or records");
  }
}

template <StoredRecord R>
RecordJson RecordToJson(const R& record) {
  RecordJson json;
  WriteRecordValue(json, record);
  return json;
}

// The stored text: compact, one line, no trailing newline. Text fields that are not valid UTF-8 have
// the bad bytes replaced (U+FFFD) rather than failing the save.
std::string RecordJsonText(const RecordJson& json);

template <StoredRecord R>
std::string RecordToText(const R& record) {
  return RecordJsonText(RecordToJson(record));
}

}  // namespace regolith

// Applies `macro` to each argument (up to 256 of them).
#define REGOLITH_RECORD_PARENS ()
#define REGOLITH_RECORD_EXPAND(...) \
  REGOLITH_RECORD_EXPAND3(REGOLITH_RECORD_EXPAND3(REGOLITH_RECORD_EXPAND3(REGOLITH_RECORD_EXPAND3(__VA_ARGS__))))
#define REGOLITH_RECORD_EXPAND3(...) \
  REGOLITH_RECORD_EXPAND2(REGOLITH_RECORD_EXPAND2(REGOLITH_RECORD_EXPAND2(REGOLITH_RECORD_EXPAND2(__VA_ARGS__))))
#define REGOLITH_RECORD_EXPAND2(...) \
  REGOLITH_RECORD_EXPAND1(REGOLITH_RECORD_EXPAND1(REGOLITH_RECORD_EXPAND1(REGOLITH_RECORD_EXPAND1(__VA_ARGS__))))
#define REGOLITH_RECORD_EXPAND1(...) __VA_ARGS__
#define REGOLITH_RECORD_FOR_EACH(macro, ...) \
  __VA_OPT__(REGOLITH_RECORD_EXPAND(REGOLITH_RECORD_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define REGOLITH_RECORD_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(REGOLITH_RECORD_FOR_EACH_AGAIN REGOLITH_RECORD_PARENS(macro, __VA_ARGS__))
#define REGOLITH_RECORD_FOR_EACH_AGAIN() REGOLITH_RECORD_FOR_EACH_STEP

#define REGOLITH_RECORD_FIELD_ADDRESS(field) static_cast<const void*>(&regolithRecord.field),
#define REGOLITH_RECORD_VISIT_FIELD(field) regolithVisit(#field, regolithRecord.field);

// Lists a record's fields; see the top of this file. The structured binding does not compile unless
// every field is named (a forgotten field would silently not be saved).
#define REGOLITH_RECORD(Type, ...)                                                          \
  template <class RegolithSelf, class RegolithVisitor>                                      \
  requires std::is_same_v<std::remove_const_t<RegolithSelf>, Type>                          \
  void RegolithVisitRecord(RegolithSelf& regolithRecord, RegolithVisitor&& regolithVisit) { \
    [[maybe_unused]] auto& [__VA_ARGS__] = regolithRecord;                                  \
    assert((::regolith::record_detail::InDeclarationOrder(                                  \
                {REGOLITH_RECORD_FOR_EACH(REGOLITH_RECORD_FIELD_ADDRESS, __VA_ARGS__)}) &&  \
            "REGOLITH_RECORD(" #Type ", ...) must list the fields in declaration order"));  \
    REGOLITH_RECORD_FOR_EACH(REGOLITH_RECORD_VISIT_FIELD, __VA_ARGS__)                      \
  }
