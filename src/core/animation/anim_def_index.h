#pragma once
// AnimDefIndex: the resolved form of an AnimControllerDef, built once by Finalize and shared
// with the definition: names turned into indices, rotation keys turned into quaternions, the
// child paths of all tracks gathered into one list, and the lookups the controller needs at
// run time. Internal to core/animation; content code writes AnimControllerDef instead.
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/animation/anim_controller_def.h"
#include "core/math/quat.h"
#include "core/math/vec2.h"
#include "core/math/vec3.h"

namespace regolith {

// What a controller's warning is about. Each is logged once per definition and key (a name, or
// numbers such as an id or a layer).
enum class AnimWarning : uint8_t {
  UnknownParameter,    // name
  UnknownParameterId,  // id
  WrongParameterType,  // operation, parameter
  UnknownLayer,        // layer number
  UnknownState,        // name
  UnknownStateId,      // id
  UnknownHookState,    // name
  UnknownChild,        // child path
  kCount,
};

// The keys already warned about. A key seen before is found without allocating, so a bad name
// asked for every frame costs a lookup; only a new key is stored.
class AnimWarningKeys {
 public:
  bool First(AnimWarning kind, std::string_view name);
  bool First(AnimWarning kind, int a, int b = 0);

 private:
  std::array<std::set<std::string, std::less<>>, static_cast<size_t>(AnimWarning::kCount)> names_;
  std::set<std::tuple<AnimWarning, int, int>> numbers_;
};

// The clips a motion plays at given parameter values, with their weights (summing to 1).
struct AnimClipWeights {
  int count = 0;
  std::array<int, kMaxBlendChildren> clip{};
  std::array<float, kMaxBlendChildren> weight{};

  int dominant() const;  // index into clip/weight of the heaviest entry, -1 when empty
};

struct AnimDefIndex {
  struct Param {
    std::string_view name;
    AnimParamType type = AnimParamType::Float;
    float defaultValue = 0;
    int hash = 0;
  };

  struct Track {
    int path = -1;  // index into trackPaths
    std::vector<float> rotationTimes;
    std::vector<Quat> rotations;
    std::vector<float> positionTimes;
    std::vector<Vec3> positions;
  };

  struct Clip {
    const AnimClip* source = nullptr;
    float length = 1;
    bool loop = false;
    std::vector<AnimEvent> events;  // sorted by time, clamped into 0..length
    std::vector<Track> tracks;
  };

  struct Motion {
    int clip = -1;  // single clip; -1 with no children: plays nothing
    bool isTree = false;
    AnimBlendType type = AnimBlendType::Simple1D;
    int paramX = -1;
    int paramY = -1;
    std::vector<int> childClips;  // 1D: sorted by threshold
    std::vector<float> thresholds;
    std::vector<Vec2> positions;
  };

  struct Condition {
    int param = -1;
    AnimConditionMode mode = AnimConditionMode::If;
    float threshold = 0;
  };

  struct Transition {
    int from = -1;  // -1: any state
    int to = -1;
    std::vector<Condition> conditions;
    std::vector<int> triggers;  // trigger parameters consumed when taken
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    bool durationInSeconds = true;
    float offset = 0;
    bool canTransitionToSelf = false;
  };

  struct State {
    std::string_view name;
    std::string fullPath;
    int nameId = 0;      // AnimNameHash(name)
    int fullPathId = 0;  // AnimNameHash(fullPath)
    Motion motion;
    float speed = 1;
    int speedParam = -1;
    bool loops = false;
    std::vector<int> transitions;  // own transitions, in authored order (indices into the layer's)
  };

  struct Layer {
    std::string_view name;
    float weight = 1;
    int defaultState = -1;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::vector<int> anyStateTransitions;
  };

  std::string_view name;
  std::vector<Param> params;
  std::vector<std::pair<int, int>> paramsByHash;  // (hash, param), sorted
  std::vector<Clip> clips;
  std::vector<std::string> trackPaths;  // every child path any clip animates
  std::vector<Layer> layers;

  int FindParam(std::string_view name) const;
  int FindParamByHash(int hash) const;
  int FindLayer(std::string_view name) const;
  int FindState(int layer, std::string_view nameOrPath) const;  // -1 when absent
  int FindStateById(int layer, int id) const;                   // id of the name or full path
  // First layer (from `layer`, or all layers when -1) holding the state: {layer, state}.
  std::pair<int, int> FindStateAnyLayer(std::string_view nameOrPath, int layer) const;
  std::pair<int, int> FindStateAnyLayerById(int id, int layer) const;

  // Blend weights of a state's motion given the controller's parameter values.
  void Weights(const Motion& m, const std::vector<float>& values, AnimClipWeights& out) const;
  // Seconds of one pass through the state at speed 1 (weighted mean for blend trees).
  float Length(const AnimClipWeights& w) const;

  // True the first time a key is seen: warnings about bad names are logged once per definition.
  bool FirstWarning(AnimWarning kind, std::string_view name) const { return warned_.First(kind, name); }
  bool FirstWarning(AnimWarning kind, int a, int b = 0) const { return warned_.First(kind, a, b); }

 private:
  mutable AnimWarningKeys warned_;
};

// The keys around clip time t: the value is key a blended towards key b by f.
struct AnimKeySpan {
  int a = 0;
  int b = 0;
  float f = 0;
};

// `t` is in seconds, already wrapped (looping) or clamped to 0..length. A looping clip blends
// from its last key round to its first; one that does not loop holds its end keys.
inline AnimKeySpan FindKeySpan(const std::vector<float>& times, float t, float length, bool loop) {
  const int n = static_cast<int>(times.size());
  if (n == 1) return {0, 0, 0};
  const float first = times[0];
  const float last = times[n - 1];
  if (t < first || t >= last) {
    if (!loop) return t < first ? AnimKeySpan{0, 0, 0} : AnimKeySpan{n - 1, n - 1, 0};
    const float span = first + length - last;
    const float into = t < first ? t + length - last : t - last;
    return {n - 1, 0, span > 0 ? Mathf::Clamp01(into / span) : 0.0f};
  }
  int i = 0;
  while (times[i + 1] <= t) ++i;
  const float span = times[i + 1] - times[i];
  return {i, i + 1, span > 0 ? (t - times[i]) / span : 0.0f};
}

// Linear blend of the rotation keys around t along the short arc, not normalised: callers sum
// weighted samples and normalise once.
inline Quat SampleRotation(const AnimDefIndex::Track& track, float t, float length, bool loop) {
  const AnimKeySpan s = FindKeySpan(track.rotationTimes, t, length, loop);
  const Quat& qa = track.rotations[s.a];
  if (s.a == s.b || s.f <= 0) return qa;
  const Quat& qb = track.rotations[s.b];
  const float wa = 1 - s.f;
  const float wb = Quat::Dot(qa, qb) < 0 ? -s.f : s.f;
  return {qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb, qa.w * wa + qb.w * wb};
}

inline Vec3 SamplePosition(const AnimDefIndex::Track& track, float t, float length, bool loop) {
  const AnimKeySpan s = FindKeySpan(track.positionTimes, t, length, loop);
  if (s.a == s.b || s.f <= 0) return track.positions[s.a];
  return Vec3::LerpUnclamped(track.positions[s.a], track.positions[s.b], s.f);
}

// Builds the index of a definition; logs every bad reference.
std::shared_ptr<const AnimDefIndex> BuildAnimDefIndex(const AnimControllerDef& def);

}  // namespace regolith
