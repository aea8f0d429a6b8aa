#pragma once
// AnimController: runs a shared AnimControllerDef on one animated object. It owns the
// parameter values, the playing state (and the state fading out) of each layer, the state
// hooks given to it, the cached links to the child objects its clips pose, and the root motion
// of its last evaluation.
//
// The AnimationSystem advances every enabled controller once per frame in the Animation phase;
// Update(dt) does the same for one controller at once (Update(0) applies a requested Play or
// cross-fade immediately without moving time). One evaluation:
//   1. applies the Play / CrossFade requested since the last one (the last request per layer);
//   2. advances each layer by dt x speed x the state's speed: cross-fades progress, clip events
//      crossed are collected, root motion of the first layer is summed;
//   3. takes at most one transition per layer (any-state transitions first, then the current
//      state's own; during a cross-fade only any-state transitions, which interrupt it);
//   4. delivers the collected clip events (as messages to the object) and state enter / exit
//      notices, in order;
//   5. hands the root motion to a behaviour of the object that handles it, or applies it to
//      the transform when applyRootMotion is set (not for dt 0);
//   6. writes the blended pose onto the child objects.
//
// Cross-fades: the layer enters the destination at the start of the fade: GetCurrentStateInfo
// reports it from then on, GetNextStateInfo reports it too while the fade lasts, and
// GetPreviousStateInfo the state fading out. Both states keep playing during the fade and both
// fire their own clip events. A new cross-fade during a fade keeps the heavier of the two as
// its source and drops the other (which is exited).
//
// Clip events fire exactly once each time playback crosses them, however long the step: a
// clip that does not loop fires each event once, a looping clip once per loop crossed; an
// event at the very start fires when playback starts moving from it. A blend tree fires the
// events of its heaviest clip only. Layers after the first fire events only while their
// weight is above 0. Speed 0 freezes time, fades, events and root motion.
//
// Parameters and states are named, or given by id (StringToHash of the name, computed once by
// the content that defines it): ids are the path for code that runs every frame. Looking up a
// name or an id never allocates, whether the definition has it or not.
//
// Unknown parameter, state or layer names (and ids) are logged once per definition as warnings
// and otherwise ignored (getters return 0 / false).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/animation/anim_controller_def.h"
#include "core/animation/anim_state_hook.h"
#include "core/math/quat.h"
#include "core/math/vec3.h"
#include "core/scene/behaviour.h"

namespace regolith {

struct AnimDefIndex;
struct AnimClipWeights;
class AnimationSystem;

class AnimController : public Behaviour {
 public:
  AnimController() = default;
  explicit AnimController(std::shared_ptr<const AnimControllerDef> def);
  ~AnimController() override;

  // Replaces the definition; every layer restarts in its default state and parameters take
  // their defaults. A definition that was not finalized is finalized here (a private copy).
  void SetController(std::shared_ptr<const AnimControllerDef> def);
  const std::shared_ptr<const AnimControllerDef>& controller() const { return def_; }

  float speed = 1;                  // playback multiplier of the whole controller; below 0 acts as 0
  bool applyRootMotion = true;      // move the transform when no behaviour handles root motion
  bool keepStateOnDisable = false;  // false: re-enabling restarts the layers in their default states

  // --- parameters (ids are StringToHash of the name)
  static constexpr int StringToHash(std::string_view name) { return AnimNameHash(name); }
  bool HasParameter(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  // Moves the value towards `value` with exponential damping: after dampTime seconds about
  // 63 % of the way. dampTime <= 0 sets it at once.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;  // bools, and whether a trigger is set
  // A trigger stays set until a transition that tests it is taken (or it is reset).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  void SetFloat(int id, float value);
  void SetFloat(int id, float value, float dampTime, float deltaTime);
  float GetFloat(int id) const;
  void SetInteger(int id, int value);
  int GetInteger(int id) const;
  void SetBool(int id, bool value);
  bool GetBool(int id) const;
  void SetTrigger(int id);
  void ResetTrigger(int id);

  // --- states (layer -1: the first layer that has the state; names: short or full path)
  // Switches without a fade, at the given normalised time.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
  // Cross-fades over a fraction of the current state's length, starting the destination at a
  // normalised time.
  void CrossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedOffset = 0);
  // Cross-fades over `seconds`, starting the destination `fixedOffset` seconds in.
  void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1, float fixedOffset = 0);
  // The same by state id (StringToHash of the short name or the full path).
  void Play(int stateId, int layer = -1, float normalizedTime = 0);
  void CrossFade(int stateId, float normalizedDuration, int layer = -1, float normalizedOffset = 0);
  void CrossFadeInFixedTime(int stateId, float seconds, int layer = -1, float fixedOffset = 0);

  using Behaviour::Update;
  // Evaluates now (see the top of this file); dt below 0 acts as 0.
  void Update(float dt);

  int layerCount() const;
  int GetLayerIndex(std::string_view layerName) const;  // -1 when absent
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);  // the first layer always counts fully

  AnimStateInfo GetCurrentStateInfo(int layer = 0) const;
  AnimStateInfo GetNextStateInfo(int layer = 0) const;      // the destination while fading, else empty
  AnimStateInfo GetPreviousStateInfo(int layer = 0) const;  // the state fading out, else empty
  bool IsInTransition(int layer = 0) const;
  // Name of the clip the current state plays (for a blend tree the heaviest); empty if none.
  std::string_view GetCurrentClipName(int layer = 0) const;

  // --- root motion of the last evaluation
  Vec3 deltaPosition() const { return deltaPosition_; }  // world space
  Quat deltaRotation() const { return deltaRotation_; }  // turn about the object's up axis
  Vec3 rootPosition() const;                             // the object's position + deltaPosition
  Quat rootRotation() const;                             // the object's rotation turned by deltaRotation

  // --- state hooks. `stateNameOrPath` empty: every state. A hook that is itself a scene
  // Object (e.g. a behaviour) is skipped once removed; other hooks must outlive the controller
  // or be removed.
  void AddStateHook(std::string stateNameOrPath, AnimStateHook* hook);
  void AddStateHook(std::string stateNameOrPath, std::unique_ptr<AnimStateHook> hook);
  void RemoveStateHook(AnimStateHook* hook);

  // Looks up the posed child objects again (after the model's parts were replaced).
  void Rebind();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AnimationSystem;

  struct Playback {
    int state = -1;
    double time = 0;      // normalised
    double lastTime = 0;  // before this evaluation's advance
    bool fresh = true;    // has not moved since it started: an event at its start is still due
  };
  struct Request {
    int state = -1;
    float fade = 0;
    bool fadeNormalized = false;
    float offset = 0;
    bool offsetNormalized = true;
  };
  struct LayerRun {
    Playback cur;
    Playback prev;  // fading out; state -1 when not in a transition
    float fade = 0;
    float fadeLength = 0;
    float weight = 1;
    Request request;
    bool enterDue = true;  // the entry notice of the starting state is still to be sent
  };
  struct Notice {
    enum Kind { Event, Enter, Exit } kind;
    int layer;
    int state;
    float normalizedTime;
    const AnimEvent* event;
  };
  struct HookEntry {
    std::string state;
    AnimStateHook* hook = nullptr;
    Handle object;  // set when the hook is a scene Object
    std::shared_ptr<AnimStateHook> owned;
  };
  struct Binding {
    Handle child;
    Quat restRotation;
    Vec3 restPosition;
  };

  // The operation a warning names.
  enum class Op : uint8_t {
    SetFloat,
    GetFloat,
    SetInteger,
    GetInteger,
    SetBool,
    GetBool,
    SetTrigger,
    ResetTrigger,
    Play,
    CrossFade,
    CrossFadeInFixedTime,
    GetLayerWeight,
    SetLayerWeight,
    GetCurrentStateInfo,
    GetNextStateInfo,
    GetPreviousStateInfo,
    IsInTransition,
    GetCurrentClipName,
  };
  static const char* ToString(Op op);

  void ResetLayers();
  void ResetParameters();
  int ParamOrWarn(std::string_view name, AnimParamType type, Op op) const;
  int ParamOrWarn(int id, AnimParamType type, Op op) const;
  int CheckType(int param, AnimParamType type, Op op) const;
  void WarnNoDefinition() const;
  void LogWarning(const std::string& text) const;
  bool LayerOk(int layer, Op op) const;
  // The {layer, state} a request names, or a state of -1 (warned about).
  std::pair<int, int> RequestedState(std::string_view state, int layer, Op op) const;
  std::pair<int, int> RequestedState(int stateId, int layer, Op op) const;
  void Enqueue(std::pair<int, int> target, float fade, bool fadeNormalized, float offset, bool offsetNormalized);

  void Evaluate(float dt);
  void ApplyRequest(int layer);
  void Advance(int layer, float dt);
  void AdvancePlayback(int layer, Playback& p, float dt, float weight, bool rootMotion);
  void CollectEvents(int layer, int state, int clip, double a, double b, bool includeStart);
  void TakeTransitions(int layer);
  bool ConditionsHold(int layer, int transition) const;
  bool ExitTimeReached(const Playback& p, float exitTime, bool loops) const;
  void StartTransition(int layer, int state, float seconds, float offset);
  bool Deliver();  // false when the controller was removed by a receiver
  void HandleRootMotion(float dt);
  void WritePose();
  void Bind();

  float StateWeights(int layer, int state, AnimClipWeights& out) const;  // returns the length
  AnimStateInfo Info(const AnimDefIndex& index, int layer, int state, float normalizedTime) const;
  float StateSpeed(int layer, int state) const;
  float StateLength(int layer, int state) const;

  std::shared_ptr<const AnimControllerDef> def_;
  const AnimDefIndex* index_ = nullptr;
  std::vector<float> values_;
  std::vector<LayerRun> layers_;
  std::vector<Notice> notices_;
  std::vector<HookEntry> hooks_;
  std::vector<Binding> bindings_;
  bool bound_ = false;
  bool wasDisabled_ = false;
  mutable bool warnedNoDefinition_ = false;

  Vec3 rootMove_;  // local displacement summed during the advance
  float rootTurn_ = 0;
  Vec3 deltaPosition_;
  Quat deltaRotation_;

  AnimationSystem* system_ = nullptr;
  size_t systemSlot_ = 0;
};

}  // namespace regolith
