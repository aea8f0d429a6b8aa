/*
 * Turns a text script, one JSON object per line, into a list of ScriptEvents, or into one error
 * that names the source and line. Parse splits the text, drops blank and comment lines, and passes
 * the rest through ParseLine and ReadEvent, which reads the event's name, then its moment, then
 * its members. The readers share a convention: an empty string means success, and other text is
 * the reason for failure, which Parse prefixes with the position. The first failure ends the
 * parse, so a script comes back whole or not at all.
 */
#include "core/input/input_script.h"

#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/log/printable_excerpt.h"
#include "core/math/float_text.h"
#include "core/storage/json_nesting.h"

namespace regolith {

namespace {

using Json = nlohmann::json;

// Returns a view into `s`, valid only as long as the text behind it. Parse splits on '\n' alone,
// so it is this trimming that removes the '\r' of Windows line ends.
std::string_view Trim(std::string_view s) {
  const char* spaces = " \t\r\n\f\v";
  size_t b = s.find_first_not_of(spaces);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(spaces);
  return s.substr(b, e - b + 1);
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }
// A value from the script as an error quotes it: short and printable.
std::string QuotedValue(std::string_view s) { return Quoted(PrintableExcerpt(s)); }

struct EventName {
  std::string_view name;
  ScriptEvent::Kind kind;
};
constexpr EventName kEvents[] = {
    {"key_down", ScriptEvent::Kind::KeyDown},
    {"key_up", ScriptEvent::Kind::KeyUp},
    {"pointer_down", ScriptEvent::Kind::PointerDown},
    {"pointer_up", ScriptEvent::Kind::PointerUp},
    {"pointer_move", ScriptEvent::Kind::PointerMove},
    {"tap", ScriptEvent::Kind::Tap},
    {"tap_world", ScriptEvent::Kind::TapWorld},
    {"joystick", ScriptEvent::Kind::Joystick},
    {"press", ScriptEvent::Kind::Press},
    {"drag", ScriptEvent::Kind::Drag},
};

// The values a number member may take, and how an error says so ("\"x\" must be <what>").
struct Range {
  // Both bounds are themselves allowed.
  double lowest;
  double highest;
  std::string what;
};

// Built on the first call and kept, so the message is put together once and the returned reference
// stays valid.
const Range& ScreenRange() {
  static const Range range{0, kMaxScreenPixels, "a screen pixel from 0 to " + std::to_string(kMaxScreenPixels)};
  return range;
}
const Range& WorldRange() {
  static const Range range{-kMaxWorldCoordinate, kMaxWorldCoordinate,
                           "a world coordinate from " + FloatText(static_cast<float>(-kMaxWorldCoordinate)) + " to " +
                               FloatText(static_cast<float>(kMaxWorldCoordinate))};
  return range;
}
const Range& JoystickRange() {
  static const Range range{-1, 1, "between -1 and 1"};
  return range;
}

// Reads a number member into `out`; the error text when it is missing, not a number or out of
// its range (checked before the number is narrowed to a float, which could not hold it).
std::string ReadNumber(const Json& j, const char* member, const Range& range, float& out) {
  auto it = j.find(member);
  if (it == j.end()) return "missing " + Quoted(member);
  if (!it->is_number()) return Quoted(member) + " must be a number";
  const double v = it->get<double>();
  // Written as a negated inside test so that a NaN, which fails both comparisons, would be refused
  // too. For a joystick 1 passes and 1.01 does not.
  if (!(v >= range.lowest && v <= range.highest)) return Quoted(member) + " must be " + range.what;
  out = static_cast<float>(v);
  return {};
}

// A widget's name, or names joined by '/', none of them empty; `form` says what is expected.
std::string ReadPath(const Json& j, const char* member, const std::string& form, std::string& out) {
  auto it = j.find(member);
  if (it == j.end()) return "missing " + Quoted(member);
  const std::string error = Quoted(member) + " must be " + form;
  if (!it->is_string()) return error;
  const std::string path = it->get<std::string>();
  // Refuses an empty name anywhere in the path: "/Close", "Panel/" and "Panel//Close" fail, while
  // "Panel/Close" passes.
  if (path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos) return error;
  if (path.find('\0') != std::string::npos) return Quoted(member) + " holds a NUL byte";
  out = path;
  return {};
}

std::string ReadButton(const Json& j, std::string& out) {
  return ReadPath(j, "button", "a button's name or a path of names like \"HomeConstrPanel/Close\"", out);
}

std::string ReadDrag(const Json& j, ScriptEvent& e) {
  const std::string form = "a widget's name or a path like \"PlayerSlots/3\"";
  if (std::string err = ReadPath(j, "from", form, e.from); !err.empty()) return err;
  return ReadPath(j, "to", form, e.to);
}

// " (--frames 600)": what bounds the run, for an event the run never reaches.
std::string BoundNote(const ScriptLimits& limits) { return limits.bound.empty() ? "" : " (" + limits.bound + ")"; }

std::string ReadWhen(const Json& j, ScriptEvent& e, const ScriptLimits& limits) {
  const bool hasFrame = j.contains("frame");
  const bool hasTime = j.contains("time");
  if (!hasFrame && !hasTime) return "needs \"frame\" or \"time\"";
  if (hasFrame && hasTime) return "has both \"frame\" and \"time\"";
  if (hasFrame) {
    const Json& f = j["frame"];
    // A number written as 10.0 or 1e3 is a float to the parser and is refused. The unsigned test
    // comes before the signed read because a value such as 9223372036854775808 would turn negative
    // as an int64_t and get the wrong message.
    if (!f.is_number_integer() || (!f.is_number_unsigned() && f.get<int64_t>() < 0))
      return "\"frame\" must be a whole number >= 0";
    // Compared as unsigned, before the narrowing below, so that a huge value cannot wrap round and
    // slip under the limit.
    if (f.is_number_unsigned() && f.get<uint64_t>() > static_cast<uint64_t>(kMaxScriptFrame))
      return "\"frame\" must be at most " + std::to_string(kMaxScriptFrame) + " (a day at 60 frames a second)";
    e.frame = f.get<int64_t>();
    // The last frame itself is still allowed.
    if (limits.lastFrame && e.frame > *limits.lastFrame)
      return "\"frame\" " + std::to_string(e.frame) + " is after the run's last frame, " +
             std::to_string(*limits.lastFrame) + BoundNote(limits);
    return {};
  }
  const Json& t = j["time"];
  if (!t.is_number() || t.get<double>() < 0) return "\"time\" must be a number of seconds >= 0";
  e.atTime = true;
  e.time = t.get<double>();
  if (e.time > kMaxScriptSeconds)
    return "\"time\" must be at most " + FloatText(static_cast<float>(kMaxScriptSeconds)) + " seconds (a day)";
  // The slack accepts a time that differs from the run's end only by rounding.
  if (limits.endTime && e.time > *limits.endTime + kScriptTimeSlack)
    return "\"time\" " + FloatText(static_cast<float>(e.time)) + " is after the run's end at " +
           FloatText(static_cast<float>(*limits.endTime)) + " seconds" + BoundNote(limits);
  return {};
}

std::string ReadEvent(const Json& j, ScriptEvent& e, const ScriptLimits& limits) {
  if (!j.is_object()) return "not a JSON object";
  auto ev = j.find("event");
  if (ev == j.end()) return "missing \"event\"";
  if (!ev->is_string()) return "\"event\" must be text";
  const std::string name = ev->get<std::string>();
  bool known = false;
  for (const EventName& n : kEvents)
    if (n.name == name) {
      e.kind = n.kind;
      known = true;
    }
  if (!known) return "unknown event " + QuotedValue(name);
  // Must come before the members are read: the drag check below relies on the frame and atTime
  // that this fills in.
  if (std::string err = ReadWhen(j, e, limits); !err.empty()) return err;

  switch (e.kind) {
    case ScriptEvent::Kind::KeyDown:
    case ScriptEvent::Kind::KeyUp: {
      auto k = j.find("key");
      if (k == j.end()) return "missing \"key\"";
      if (!k->is_string()) return "\"key\" must be a key name";
      std::optional<KeyCode> key = KeyFromName(k->get<std::string>());
      if (!key) return "unknown key " + QuotedValue(k->get<std::string>());
      e.key = *key;
      return {};
    }
    case ScriptEvent::Kind::Press: return ReadButton(j, e.button);
    case ScriptEvent::Kind::Drag: {
      // The release may fall on the last frame itself. The check works from e.frame, which
      // ReadWhen sets only for events placed by frame.
      if (std::string err = ReadDrag(j, e); !err.empty()) return err;
      // A drag the run stops in the middle of would leave the pointer held.
      if (!e.atTime && limits.lastFrame && e.frame + kDragFrames > *limits.lastFrame)
        return "the drag lets go at frame " + std::to_string(e.frame + kDragFrames) + ", after the run's last frame, " +
               std::to_string(*limits.lastFrame) + BoundNote(limits);
      return {};
    }
    case ScriptEvent::Kind::TapWorld:
      // Each pair ties a member name to the address of its coordinate in e.point. They are read in
      // the order x, y, z, and the first bad one is reported.
      for (auto [member, out] : {std::pair{"x", &e.point.x}, std::pair{"y", &e.point.y}, std::pair{"z", &e.point.z}})
        if (std::string err = ReadNumber(j, member, WorldRange(), *out); !err.empty()) return err;
      return {};
    case ScriptEvent::Kind::PointerDown:
    case ScriptEvent::Kind::PointerUp:
    case ScriptEvent::Kind::PointerMove:
    case ScriptEvent::Kind::Tap:
    case ScriptEvent::Kind::Joystick: {
      // The joystick shares this branch because it too has only x and y, but its values are
      // directions: -1 is valid for it and refused as a screen pixel.
      const Range& range = e.kind == ScriptEvent::Kind::Joystick ? JoystickRange() : ScreenRange();
      if (std::string err = ReadNumber(j, "x", range, e.point.x); !err.empty()) return err;
      if (std::string err = ReadNumber(j, "y", range, e.point.y); !err.empty()) return err;
      return {};
    }
  }
  // Each kind listed in kEvents returns inside the switch, so a name from that table does not get
  // here.
  return {};
}

// The line as JSON, or the reason it is not: a number too large for any float is told apart
// from other bad text (the parser refuses it), quoting the number.
std::string ParseLine(std::string_view line, Json& out) {
  try {
    out = Json::parse(line);
    return {};
  } catch (const Json::out_of_range& overflow) {
    const std::string what = overflow.what();
    // The library's message puts the number between single quotes, so '1e999' is quoted back as
    // 1e999. With no quotes, or just one, the two searches give no usable span and the error goes
    // out without the number.
    const size_t from = what.find('\'');
    const size_t to = what.rfind('\'');
    if (from == std::string::npos || to <= from) return "a number too large to be finite";
    return "a number too large to be finite: " + QuotedValue(std::string_view(what).substr(from + 1, to - from - 1));
  } catch (const Json::exception&) {
    return "not valid JSON";
  }
}

}  // namespace

InputScriptResult InputScript::Parse(std::string_view text, std::string_view sourceName, const ScriptLimits& limits) {
  InputScript script;
  script.name_ = std::string(sourceName);
  int lineNumber = 0;
  size_t pos = 0;
  // The test is <= so that text after the last newline, even none, still counts as a line. For
  // "a\n" the second pass sees an empty line at 2, sets pos to 3 and the loop ends.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    ++lineNumber;

    auto fail = [&](const std::string& reason) {
      return InputScriptResult{std::nullopt, script.name_ + ":" + std::to_string(lineNumber) + ": " + reason};
    };
    // A NUL byte means the file is not text (or was cut off mid-write), even in a comment.
    if (line.find('\0') != std::string_view::npos) return fail("holds a NUL byte");
    // Skipped lines have already been counted, so the numbers in errors match the file. Only a
    // whole line can be a comment: a '#' after an object reaches the JSON parser, which refuses
    // it.
    if (line.empty() || line.front() == '#' || line.starts_with("//")) continue;
    // Depth is measured on the raw text, before the parser builds anything from it.
    if (JsonNestsDeeperThan(line)) return fail("nested more than " + std::to_string(kMaxJsonNesting) + " levels deep");
    Json j;
    if (std::string err = ParseLine(line, j); !err.empty()) return fail(err);
    ScriptEvent e;
    e.line = lineNumber;
    if (std::string err = ReadEvent(j, e, limits); !err.empty()) return fail(err);
    // Events stay in the order of the file; they are not sorted by frame or time.
    script.events_.push_back(e);
  }
  return InputScriptResult{std::move(script), {}};
}

InputScriptResult InputScript::Load(const std::filesystem::path& path, const ScriptLimits& limits) {
  // The overloads taking an error code report a failed query as false instead of throwing, so it
  // ends in one of the error results below.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return InputScriptResult{std::nullopt, path.string() + ": no such file"};
  std::ifstream in(path, std::ios::binary);
  // Some platforms let a directory be opened as a stream, so an open stream alone does not prove
  // there is a file to read.
  if (!in || !std::filesystem::is_regular_file(path, ec))
    return InputScriptResult{std::nullopt, path.string() + ": cannot read the file"};
  std::stringstream content;
  // Inserting an empty file sets the fail bit on `content`, but its text is still empty, and Parse
  // then returns a script with no events.
  content << in.rdbuf();
  if (in.bad()) return InputScriptResult{std::nullopt, path.string() + ": cannot read the file"};
  return Parse(content.str(), path.string(), limits);
}

}  // namespace regolith
