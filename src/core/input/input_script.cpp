#include "core/input/input_script.h"

#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/log/printable_excerpt.h"
#include "core/storage/json_nesting.h"

namespace regolith {

namespace {

using Json = nlohmann::json;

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
    {"key_down", ScriptEvent::Kind::KeyDown},         {"key_up", ScriptEvent::Kind::KeyUp},
    {"pointer_down", ScriptEvent::Kind::PointerDown}, {"pointer_up", ScriptEvent::Kind::PointerUp},
    {"pointer_move", ScriptEvent::Kind::PointerMove}, {"tap", ScriptEvent::Kind::Tap},
    {"tap_world", ScriptEvent::Kind::TapWorld},       {"joystick", ScriptEvent::Kind::Joystick},
    {"press", ScriptEvent::Kind::Press},
};

// Reads a number member into `out`; the error text when it is missing or not a number.
std::string ReadNumber(const Json& j, const char* member, float& out) {
  auto it = j.find(member);
  if (it == j.end()) return "missing " + Quoted(member);
  if (!it->is_number()) return Quoted(member) + " must be a number";
  out = it->get<float>();
  return {};
}

// A button's name, or names joined by '/', none of them empty.
std::string ReadButton(const Json& j, std::string& out) {
  auto it = j.find("button");
  if (it == j.end()) return "missing \"button\"";
  const char* form = "\"button\" must be a button's name or a path of names like \"HomeConstrPanel/Close\"";
  if (!it->is_string()) return form;
  const std::string path = it->get<std::string>();
  if (path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos) return form;
  out = path;
  return {};
}

std::string ReadWhen(const Json& j, ScriptEvent& e) {
  const bool hasFrame = j.contains("frame");
  const bool hasTime = j.contains("time");
  if (!hasFrame && !hasTime) return "needs \"frame\" or \"time\"";
  if (hasFrame && hasTime) return "has both \"frame\" and \"time\"";
  if (hasFrame) {
    const Json& f = j["frame"];
    if (f.is_number_unsigned()) {
      const uint64_t v = f.get<uint64_t>();
      e.frame = v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                    ? std::numeric_limits<int64_t>::max()
                    : static_cast<int64_t>(v);
      return {};
    }
    if (f.is_number_integer() && f.get<int64_t>() >= 0) {
      e.frame = f.get<int64_t>();
      return {};
    }
    return "\"frame\" must be a whole number >= 0";
  }
  const Json& t = j["time"];
  if (!t.is_number() || t.get<double>() < 0) return "\"time\" must be a number of seconds >= 0";
  e.atTime = true;
  e.time = t.get<double>();
  return {};
}

std::string ReadEvent(const Json& j, ScriptEvent& e) {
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
  if (std::string err = ReadWhen(j, e); !err.empty()) return err;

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
    case ScriptEvent::Kind::Press:
      return ReadButton(j, e.button);
    case ScriptEvent::Kind::TapWorld:
      if (std::string err = ReadNumber(j, "z", e.point.z); !err.empty()) return err;
      [[fallthrough]];
    case ScriptEvent::Kind::PointerDown:
    case ScriptEvent::Kind::PointerUp:
    case ScriptEvent::Kind::PointerMove:
    case ScriptEvent::Kind::Tap:
    case ScriptEvent::Kind::Joystick:
      if (std::string err = ReadNumber(j, "x", e.point.x); !err.empty()) return err;
      if (std::string err = ReadNumber(j, "y", e.point.y); !err.empty()) return err;
      if (e.kind == ScriptEvent::Kind::Joystick) {
        if (e.point.x < -1 || e.point.x > 1) return "\"x\" must be between -1 and 1";
        if (e.point.y < -1 || e.point.y > 1) return "\"y\" must be between -1 and 1";
      }
      return {};
  }
  return {};
}

}  // namespace

InputScriptResult InputScript::Parse(std::string_view text, std::string_view sourceName) {
  InputScript script;
  script.name_ = std::string(sourceName);
  int lineNumber = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    ++lineNumber;
    if (line.empty() || line.front() == '#' || line.starts_with("//")) continue;

    auto fail = [&](const std::string& reason) {
      return InputScriptResult{std::nullopt, script.name_ + ":" + std::to_string(lineNumber) + ": " + reason};
    };
    if (JsonNestsDeeperThan(line)) return fail("nested more than " + std::to_string(kMaxJsonNesting) + " levels deep");
    Json j = Json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return fail("not valid JSON");
    ScriptEvent e;
    e.line = lineNumber;
    if (std::string err = ReadEvent(j, e); !err.empty()) return fail(err);
    script.events_.push_back(e);
  }
  return InputScriptResult{std::move(script), {}};
}

InputScriptResult InputScript::Load(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return InputScriptResult{std::nullopt, path.string() + ": no such file"};
  std::ifstream in(path, std::ios::binary);
  if (!in || !std::filesystem::is_regular_file(path, ec)) return InputScriptResult{std::nullopt, path.string() + ": cannot read the file"};
  std::stringstream content;
  content << in.rdbuf();
  if (in.bad()) return InputScriptResult{std::nullopt, path.string() + ": cannot read the file"};
  return Parse(content.str(), path.string());
}

}  // namespace regolith
