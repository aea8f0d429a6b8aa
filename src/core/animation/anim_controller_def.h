#pragma once
// AnimControllerDef: the authored definition of an animation state machine: parameters,
// clips, and layers of states with the transitions between them. Written as a plain value in
// content code, then checked and indexed once by AnimControllerDef::Finalize; the result is
// shared (read-only) by every AnimController that runs it.
//
//   auto def = AnimControllerDef::Finalize({
//       .name = "Player",
//       .parameters = {{"InputMagnitude", AnimParamType::Float}, {"Shoot", AnimParamType::Trigger}},
//       .clips = {idleClip, walkClip, shootClip},
//       .layers = {{
//           .name = "Locomotion",
//           .defaultState = "Idle",
//           .states = {{.name = "Idle", .motion = "Idle"},
//                      {.name = "Walk", .motion = "Walk"},
//                      {.name = "Shoot", .path = "Combat", .motion = "Shoot"}},
//           .transitions = {
//               {.from = "Idle", .to = "Walk", .conditions = {AnimCondition::Greater("InputMagnitude", 0.1f)}},
//               {.from = kAnyState, .to = "Shoot", .conditions = {AnimCondition::Trigger("Shoot")}},
//               {.from = "Shoot", .to = "Idle", .hasExitTime = true, .exitTime = 1.0f}},
//       }},
//   });
//
// Names: a state's full path is "Layer.State", or "Layer.Path.State" when it has a `path`
// (grouping into sub-machines, e.g. "Combat" or "Combat.Melee"). Operations that take a state
// accept the short name or the full path.
//
// Finalize reports every bad reference with an error line and keeps the rest usable: a
// transition that names an unknown state or parameter (or tests a parameter the wrong way) is
// left out; a state with an unknown clip plays nothing; an unknown blend or speed parameter
// reads as absent.
//
// Ids: code that sets a parameter or plays a state every frame uses its id, AnimNameHash of the
// name (a state's short name or full path), computed once where the content defines the name:
//
//   inline constexpr int kInputMagnitudeId = AnimNameHash("InputMagnitude");
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/animation/anim_clip.h"
#include "core/math/vec2.h"

namespace regolith {

struct AnimDefIndex;

// The id of a parameter or state name (FNV-1a), the same in every definition that has the name;
// AnimController::StringToHash.
constexpr int AnimNameHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

enum class AnimParamType { Float, Int, Bool, Trigger };
// "float", "int", "bool" or "trigger", for messages.
const char* ToString(AnimParamType t);

struct AnimParamDef {
  std::string name{};
  AnimParamType type = AnimParamType::Float;
  float defaultValue = 0;  // ints round it, bools read it as "not 0"; triggers start unset
};

enum class AnimConditionMode {
  Greater,    // float or int parameter above the threshold
  Less,       // float or int parameter below the threshold
  Equals,     // int parameter equal to the threshold
  NotEquals,  // int parameter different from the threshold
  If,         // bool parameter true, or trigger set (a transition taken consumes its triggers)
  IfNot,      // bool parameter false
};

struct AnimCondition {
  std::string parameter{};
  AnimConditionMode mode = AnimConditionMode::If;
  float threshold = 0;

  static AnimCondition Greater(std::string p, float v) { return {std::move(p), AnimConditionMode::Greater, v}; }
  static AnimCondition Less(std::string p, float v) { return {std::move(p), AnimConditionMode::Less, v}; }
  static AnimCondition Equals(std::string p, int v) {
    return {std::move(p), AnimConditionMode::Equals, static_cast<float>(v)};
  }
  static AnimCondition NotEquals(std::string p, int v) {
    return {std::move(p), AnimConditionMode::NotEquals, static_cast<float>(v)};
  }
  static AnimCondition If(std::string p) { return {std::move(p), AnimConditionMode::If, 0}; }
  static AnimCondition IfNot(std::string p) { return {std::move(p), AnimConditionMode::IfNot, 0}; }
  static AnimCondition Trigger(std::string p) { return If(std::move(p)); }
};

// `from` of a transition that may leave any state of its layer.
inline constexpr const char* kAnyState = "AnyState";

struct AnimTransitionDef {
  std::string from{};  // state name or full path, or kAnyState
  std::string to{};
  std::vector<AnimCondition> conditions{};  // all must hold
  // With an exit time the transition waits until the source state's normalised time reaches
  // exitTime (for looping states with exitTime below 1: each loop, at that point of the loop).
  bool hasExitTime = false;
  float exitTime = 1;
  float duration = 0.25f;            // length of the cross-fade
  bool durationInSeconds = true;     // false: duration is a fraction of the source state's length
  float offset = 0;                  // normalised time the destination starts at
  bool canTransitionToSelf = false;  // any-state transitions only: may restart the current state
};

enum class AnimBlendType {
  Simple1D,    // children on a line by `threshold`, driven by `parameter`
  Freeform2D,  // children at `position`, driven by (`parameter`, `parameterY`)
};

struct AnimBlendChild {
  std::string clip{};
  float threshold = 0;
  Vec2 position{};
};

// Children of a blend tree play in step (they share the state's normalised time); the state's
// length is the weighted mean of their lengths.
struct AnimBlendTree {
  AnimBlendType type = AnimBlendType::Simple1D;
  std::string parameter{};
  std::string parameterY{};
  std::vector<AnimBlendChild> children{};  // at most kMaxBlendChildren
};
inline constexpr int kMaxBlendChildren = 16;

// What a state plays: one clip (by name) or a blend tree.
struct AnimMotion {
  std::string clip{};
  AnimBlendTree tree{};
  bool isTree = false;

  AnimMotion() = default;
  AnimMotion(const char* clipName) : clip(clipName) {}
  AnimMotion(std::string clipName) : clip(std::move(clipName)) {}
  AnimMotion(AnimBlendTree t) : tree(std::move(t)), isTree(true) {}
};

struct AnimStateDef {
  std::string name{};
  std::string path{};  // sub-machine grouping inside the layer ("Combat", "Combat.Melee"); may be empty
  AnimMotion motion{};
  float speed = 1;
  std::string speedParameter{};  // optional float parameter multiplying `speed`
};

struct AnimLayerDef {
  std::string name{};
  float weight = 1;            // the first layer always counts fully; later layers override by weight
  std::string defaultState{};  // empty: the first state
  std::vector<AnimStateDef> states{};
  std::vector<AnimTransitionDef> transitions{};  // checked in order; the first that holds is taken
};

struct AnimControllerDef {
  std::string name{};
  std::vector<AnimParamDef> parameters{};
  std::vector<AnimClip> clips{};
  std::vector<AnimLayerDef> layers{};

  // Filled by Finalize (names resolved to indices); leave it out when authoring.
  std::shared_ptr<const AnimDefIndex> index{};

  // Checks and indexes a definition; bad references are logged as errors and left out.
  static std::shared_ptr<const AnimControllerDef> Finalize(AnimControllerDef def);
};

}  // namespace regolith
