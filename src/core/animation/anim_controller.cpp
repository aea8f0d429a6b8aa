/*
 * Plays a finalized controller definition on one object: callers set parameters and queue state
 * requests, and Evaluate turns them into events, hook calls, root motion and a pose. Each step
 * applies requests, advances playback on all layers, takes transitions, and only then delivers the
 * notices gathered on the way, since receivers may change or destroy the controller. Root motion
 * and the pose follow delivery. Parameters of every type live as floats in one array shared by all
 * layers, and playback time is counted in state lengths, so 2.25 is a quarter into the third loop.
 * Bad names, ids and layers are logged and then ignored.
 */
#include "core/animation/anim_controller.h"

#include <cmath>
#include <cstring>

#include "core/animation/anim_def_index.h"
#include "core/animation/animation_system.h"
#include "core/log/log.h"
#include "core/scene/scene.h"

namespace regolith {

namespace {

// Compares bytes, not values: 0 and -0 count as different, and a NaN equals the same NaN. At worst
// this causes one needless write; it never hides a change.
bool SameBits(const Quat& a, const Quat& b) { return std::memcmp(&a, &b, sizeof(Quat)) == 0; }
bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

}  // namespace

AnimController::AnimController(std::shared_ptr<const AnimControllerDef> def) { SetController(std::move(def)); }

AnimController::~AnimController() {
  if (system_) system_->Unregister(this);
}

// Swaps the definition and drops everything tied to the old one. Pending notices hold pointers to
// its events and bindings are numbered by its track paths, so neither may survive. Parameters
// return to their defaults, and the next WritePose binds again, taking the children's pose at that
// moment as the rest pose.
void AnimController::SetController(std::shared_ptr<const AnimControllerDef> def) {
  if (def && !def->index) {
    Log::Error("Animation '" + def->name + "' was used before AnimControllerDef::Finalize; finalizing a private copy");
    def = AnimControllerDef::Finalize(*def);
  }
  def_ = std::move(def);
  // A raw pointer into def_, valid only as long as def_ holds the same definition; the two must
  // change together.
  index_ = def_ ? def_->index.get() : nullptr;
  notices_.clear();
  bindings_.clear();
  bound_ = false;
  ResetParameters();
  ResetLayers();
}

void AnimController::ResetParameters() {
  values_.clear();
  if (!index_) return;
  // values_ runs parallel to index_->params, so an index found there is used directly here.
  for (const auto& p : index_->params) values_.push_back(p.defaultValue);
}

// Puts each layer back in its default state and drops any fade or queued request. The Enter notice
// is only marked as due here; Evaluate issues it, so no hook runs inside a reset.
void AnimController::ResetLayers() {
  layers_.clear();
  if (!index_) return;
  for (const auto& l : index_->layers) {
    LayerRun run;
    run.cur.state = l.defaultState;
    run.weight = l.weight;
    run.enterDue = l.defaultState >= 0;
    layers_.push_back(run);
  }
}

// --- lifecycle

void AnimController::OnEnable() {
  // Only a return from a disable restarts the layers, and parameters keep their values even then.
  // With keepStateOnDisable set, playback goes on from where it stopped.
  if (wasDisabled_ && !keepStateOnDisable) ResetLayers();
  wasDisabled_ = false;
  if (!system_)
    if (auto* s = scene().GetSystem<AnimationSystem>()) s->Register(this);
}

void AnimController::OnDisable() {
  wasDisabled_ = true;
  if (system_) system_->Unregister(this);
}

void AnimController::OnDestroy() {
  if (system_) system_->Unregister(this);
}

// --- warnings (the text is made only for the first of its kind: bad names asked for every
// frame cost a lookup)

const char* AnimController::ToString(Op op) {
  switch (op) {
    case Op::SetFloat: return "SetFloat";
    case Op::GetFloat: return "GetFloat";
    case Op::SetInteger: return "SetInteger";
    case Op::GetInteger: return "GetInteger";
    case Op::SetBool: return "SetBool";
    case Op::GetBool: return "GetBool";
    case Op::SetTrigger: return "SetTrigger";
    case Op::ResetTrigger: return "ResetTrigger";
    case Op::Play: return "Play";
    case Op::CrossFade: return "CrossFade";
    case Op::CrossFadeInFixedTime: return "CrossFadeInFixedTime";
    case Op::GetLayerWeight: return "GetLayerWeight";
    case Op::SetLayerWeight: return "SetLayerWeight";
    case Op::GetCurrentStateInfo: return "GetCurrentStateInfo";
    case Op::GetNextStateInfo: return "GetNextStateInfo";
    case Op::GetPreviousStateInfo: return "GetPreviousStateInfo";
    case Op::IsInTransition: return "IsInTransition";
    case Op::GetCurrentClipName: return "GetCurrentClipName";
  }
  return "?";
}

void AnimController::WarnNoDefinition() const {
  if (warnedNoDefinition_) return;
  // The flag belongs to this controller, because without a definition there is no index to
  // remember which warnings were already given.
  warnedNoDefinition_ = true;
  Log::Warning("AnimController on '" + gameObject().name + "' has no controller definition");
}

void AnimController::LogWarning(const std::string& text) const {
  // Needs a definition, as the name comes from index_; the case without one goes through
  // WarnNoDefinition.
  Log::Warning("Animation '" + std::string(index_->name) + "' on '" + gameObject().name + "': " + text);
}

// Turns a name into an index into values_, or -1 after a warning if there is no definition, no
// such parameter or a wrong type. Callers test for >= 0 before touching values_.
int AnimController::ParamOrWarn(std::string_view name, AnimParamType type, Op op) const {
  if (!index_) {
    WarnNoDefinition();
    return -1;
  }
  const int p = index_->FindParam(name);
  if (p < 0) {
    if (index_->FirstWarning(AnimWarning::UnknownParameter, name))
      LogWarning(std::string(ToString(op)) + ": no parameter '" + std::string(name) + "'");
    return -1;
  }
  return CheckType(p, type, op);
}

int AnimController::ParamOrWarn(int id, AnimParamType type, Op op) const {
  if (!index_) {
    WarnNoDefinition();
    return -1;
  }
  const int p = index_->FindParamByHash(id);
  if (p < 0) {
    if (index_->FirstWarning(AnimWarning::UnknownParameterId, id))
      LogWarning(std::string(ToString(op)) + ": no parameter with id " + std::to_string(id));
    return -1;
  }
  return CheckType(p, type, op);
}

// Returns p if the operation may use the parameter, otherwise -1. GetBool on a trigger passes,
// while SetBool on the same trigger is refused. The warning is keyed by operation and parameter,
// so each wrong pairing is reported on its own.
int AnimController::CheckType(int p, AnimParamType type, Op op) const {
  const AnimParamType actual = index_->params[p].type;
  // Reading a trigger as a bool tells whether it is set.
  const bool readsTrigger = type == AnimParamType::Bool && actual == AnimParamType::Trigger && op == Op::GetBool;
  if (actual == type || readsTrigger) return p;
  if (index_->FirstWarning(AnimWarning::WrongParameterType, static_cast<int>(op), p)) {
    const std::string name(index_->params[p].name);
    LogWarning(std::string(ToString(op)) + ": parameter '" + name + "' is a " + regolith::ToString(actual) +
               ", not a " + regolith::ToString(type));
  }
  return -1;
}

// Guards every public call that takes a layer number; the code below it indexes layers_ without a
// check.
bool AnimController::LayerOk(int layer, Op op) const {
  if (!index_) {
    WarnNoDefinition();
    return false;
  }
  if (layer >= 0 && layer < static_cast<int>(layers_.size())) return true;
  if (index_->FirstWarning(AnimWarning::UnknownLayer, layer))
    LogWarning(std::string(ToString(op)) + ": no layer " + std::to_string(layer));
  return false;
}

// --- parameters

bool AnimController::HasParameter(std::string_view name) const { return index_ && index_->FindParam(name) >= 0; }

void AnimController::SetFloat(std::string_view name, float value) {
  if (int p = ParamOrWarn(name, AnimParamType::Float, Op::SetFloat); p >= 0) values_[p] = value;
}
void AnimController::SetFloat(int id, float value) {
  if (int p = ParamOrWarn(id, AnimParamType::Float, Op::SetFloat); p >= 0) values_[p] = value;
}

namespace {
// Moves current towards target by the fraction 1 - e^(-deltaTime / dampTime), so two half steps
// end where one full step does. From 0 to 10 with both times 0.1, k is about 0.632 and the result
// about 6.32.
float Damp(float current, float target, float dampTime, float deltaTime) {
  // The negated tests also catch NaN: a bad dampTime jumps to the target, a bad deltaTime leaves
  // the value alone.
  if (!(dampTime > 0)) return target;
  if (!(deltaTime > 0)) return current;
  // expm1 in double keeps its precision when deltaTime is tiny beside dampTime, where 1 - exp(x)
  // would lose digits.
  const double k = -std::expm1(-static_cast<double>(deltaTime) / dampTime);
  return static_cast<float>(current + (static_cast<double>(target) - current) * k);
}
}  // namespace

void AnimController::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  if (int p = ParamOrWarn(name, AnimParamType::Float, Op::SetFloat); p >= 0)
    values_[p] = Damp(values_[p], value, dampTime, deltaTime);
}
void AnimController::SetFloat(int id, float value, float dampTime, float deltaTime) {
  if (int p = ParamOrWarn(id, AnimParamType::Float, Op::SetFloat); p >= 0)
    values_[p] = Damp(values_[p], value, dampTime, deltaTime);
}

float AnimController::GetFloat(std::string_view name) const {
  const int p = ParamOrWarn(name, AnimParamType::Float, Op::GetFloat);
  return p >= 0 ? values_[p] : 0.0f;
}
float AnimController::GetFloat(int id) const {
  const int p = ParamOrWarn(id, AnimParamType::Float, Op::GetFloat);
  return p >= 0 ? values_[p] : 0.0f;
}

void AnimController::SetInteger(std::string_view name, int value) {
  // Integers share the float array, so they are exact only up to 16,777,216 in magnitude.
  if (int p = ParamOrWarn(name, AnimParamType::Int, Op::SetInteger); p >= 0) values_[p] = static_cast<float>(value);
}
void AnimController::SetInteger(int id, int value) {
  if (int p = ParamOrWarn(id, AnimParamType::Int, Op::SetInteger); p >= 0) values_[p] = static_cast<float>(value);
}
int AnimController::GetInteger(std::string_view name) const {
  const int p = ParamOrWarn(name, AnimParamType::Int, Op::GetInteger);
  return p >= 0 ? static_cast<int>(values_[p]) : 0;
}
int AnimController::GetInteger(int id) const {
  const int p = ParamOrWarn(id, AnimParamType::Int, Op::GetInteger);
  return p >= 0 ? static_cast<int>(values_[p]) : 0;
}

void AnimController::SetBool(std::string_view name, bool value) {
  if (int p = ParamOrWarn(name, AnimParamType::Bool, Op::SetBool); p >= 0) values_[p] = value ? 1.0f : 0.0f;
}
void AnimController::SetBool(int id, bool value) {
  if (int p = ParamOrWarn(id, AnimParamType::Bool, Op::SetBool); p >= 0) values_[p] = value ? 1.0f : 0.0f;
}
bool AnimController::GetBool(std::string_view name) const {
  const int p = ParamOrWarn(name, AnimParamType::Bool, Op::GetBool);
  return p >= 0 && values_[p] != 0;
}
bool AnimController::GetBool(int id) const {
  const int p = ParamOrWarn(id, AnimParamType::Bool, Op::GetBool);
  return p >= 0 && values_[p] != 0;
}

// The trigger stays set over any number of updates until a transition that lists it is taken,
// ResetTrigger is called or the parameters are reset.
void AnimController::SetTrigger(std::string_view name) {
  if (int p = ParamOrWarn(name, AnimParamType::Trigger, Op::SetTrigger); p >= 0) values_[p] = 1;
}
void AnimController::SetTrigger(int id) {
  if (int p = ParamOrWarn(id, AnimParamType::Trigger, Op::SetTrigger); p >= 0) values_[p] = 1;
}
void AnimController::ResetTrigger(std::string_view name) {
  if (int p = ParamOrWarn(name, AnimParamType::Trigger, Op::ResetTrigger); p >= 0) values_[p] = 0;
}
void AnimController::ResetTrigger(int id) {
  if (int p = ParamOrWarn(id, AnimParamType::Trigger, Op::ResetTrigger); p >= 0) values_[p] = 0;
}

// --- layers and states

int AnimController::layerCount() const { return static_cast<int>(layers_.size()); }

int AnimController::GetLayerIndex(std::string_view layerName) const {
  return index_ ? index_->FindLayer(layerName) : -1;
}

float AnimController::GetLayerWeight(int layer) const {
  if (!LayerOk(layer, Op::GetLayerWeight)) return 0;
  // The base layer counts as fully weighted whatever SetLayerWeight stored for it; WritePose
  // applies the same rule.
  return layer == 0 ? 1.0f : layers_[layer].weight;
}

void AnimController::SetLayerWeight(int layer, float weight) {
  if (LayerOk(layer, Op::SetLayerWeight)) layers_[layer].weight = Mathf::Clamp01(weight);
}

namespace {
std::string InLayer(int layer) { return layer >= 0 ? " in layer " + std::to_string(layer) : ""; }
}  // namespace

// Finds the {layer, state} pair a request means. A negative layer searches all layers; a given one
// must exist. After any failure the second value is negative, and Enqueue tests for that.
std::pair<int, int> AnimController::RequestedState(std::string_view state, int layer, Op op) const {
  if (!index_) {
    WarnNoDefinition();
    return {-1, -1};
  }
  if (layer >= 0 && !LayerOk(layer, op)) return {-1, -1};
  const auto found = index_->FindStateAnyLayer(state, layer);
  if (found.second < 0 && index_->FirstWarning(AnimWarning::UnknownState, state))
    LogWarning(std::string(ToString(op)) + ": no state '" + std::string(state) + "'" + InLayer(layer));
  return found;
}

std::pair<int, int> AnimController::RequestedState(int stateId, int layer, Op op) const {
  if (!index_) {
    WarnNoDefinition();
    return {-1, -1};
  }
  if (layer >= 0 && !LayerOk(layer, op)) return {-1, -1};
  const auto found = index_->FindStateAnyLayerById(stateId, layer);
  if (found.second < 0 && index_->FirstWarning(AnimWarning::UnknownStateId, stateId))
    LogWarning(std::string(ToString(op)) + ": no state with id " + std::to_string(stateId) + InLayer(layer));
  return found;
}

// Stores the request in the layer's single slot, where a later call before the next Evaluate
// replaces an earlier one. Nothing changes at once, so state queries still give the old state
// until then.
void AnimController::Enqueue(std::pair<int, int> target, float fade, bool fadeNormalized, float offset,
                             bool offsetNormalized) {
  const auto [l, s] = target;
  // Must come before the lookup, since a failed search can also carry layer -1.
  if (s < 0) return;
  layers_[l].request = {s, Mathf::Max(0.0f, fade), fadeNormalized, Mathf::Max(0.0f, offset), offsetNormalized};
}

void AnimController::Play(std::string_view state, int layer, float normalizedTime) {
  Enqueue(RequestedState(state, layer, Op::Play), 0, false, normalizedTime, true);
}
void AnimController::Play(int stateId, int layer, float normalizedTime) {
  Enqueue(RequestedState(stateId, layer, Op::Play), 0, false, normalizedTime, true);
}

// The duration is a fraction of the source state's length: 0.25 while a 2 second state plays fades
// over 0.5 seconds. The offset is a fraction of the target state's length.
void AnimController::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedOffset) {
  Enqueue(RequestedState(state, layer, Op::CrossFade), normalizedDuration, true, normalizedOffset, true);
}
void AnimController::CrossFade(int stateId, float normalizedDuration, int layer, float normalizedOffset) {
  Enqueue(RequestedState(stateId, layer, Op::CrossFade), normalizedDuration, true, normalizedOffset, true);
}

// Both duration and offset are in seconds here; ApplyRequest converts the offset once the target's
// length is known.
void AnimController::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float fixedOffset) {
  Enqueue(RequestedState(state, layer, Op::CrossFadeInFixedTime), seconds, false, fixedOffset, false);
}
void AnimController::CrossFadeInFixedTime(int stateId, float seconds, int layer, float fixedOffset) {
  Enqueue(RequestedState(stateId, layer, Op::CrossFadeInFixedTime), seconds, false, fixedOffset, false);
}

// Fills out with the clips of the state's motion and their weights under the current parameters,
// and returns the resulting length. Both are worked out anew at each call because a parameter
// change can shift the blend.
float AnimController::StateWeights(int layer, int state, AnimClipWeights& out) const {
  index_->Weights(index_->layers[layer].states[state].motion, values_, out);
  return index_->Length(out);
}

float AnimController::StateLength(int layer, int state) const {
  AnimClipWeights w;
  return StateWeights(layer, state, w);
}

float AnimController::StateSpeed(int layer, int state) const {
  const auto& st = index_->layers[layer].states[state];
  const float s = st.speed * (st.speedParam >= 0 ? values_[st.speedParam] : 1.0f);
  // Negative or NaN speeds become 0, so a state can stand still but never plays backwards.
  // AdvancePlayback and the event window rely on time not falling.
  return s > 0 ? s : 0.0f;
}

// Describes a state of the given index, which during Deliver may belong to a definition that has
// just been replaced.
AnimStateInfo AnimController::Info(const AnimDefIndex& idx, int layer, int state, float normalizedTime) const {
  AnimStateInfo info;
  if (state < 0) return info;
  const auto& st = idx.layers[layer].states[state];
  info.name = st.name;
  info.fullPath = st.fullPath;
  info.nameId = st.nameId;
  info.fullPathId = st.fullPathId;
  info.normalizedTime = normalizedTime;
  info.loop = st.loops;
  info.layer = layer;
  // Length and speed are computed from index_ and values_, which only fit the current definition;
  // for a replaced one they keep their defaults.
  if (&idx == index_) {
    info.length = StateLength(layer, state);
    info.speed = StateSpeed(layer, state);
  }
  return info;
}

// During a fade cur is already the state being entered, so this reports the target and
// GetPreviousStateInfo the state being left.
AnimStateInfo AnimController::GetCurrentStateInfo(int layer) const {
  if (!LayerOk(layer, Op::GetCurrentStateInfo)) return {};
  const Playback& p = layers_[layer].cur;
  return Info(*index_, layer, p.state, static_cast<float>(p.time));
}

AnimStateInfo AnimController::GetNextStateInfo(int layer) const {
  // A next state exists only during a fade, and then it is the same playback that
  // GetCurrentStateInfo reports; otherwise the result is a default info.
  if (!LayerOk(layer, Op::GetNextStateInfo) || layers_[layer].prev.state < 0) return {};
  const Playback& p = layers_[layer].cur;
  return Info(*index_, layer, p.state, static_cast<float>(p.time));
}

AnimStateInfo AnimController::GetPreviousStateInfo(int layer) const {
  if (!LayerOk(layer, Op::GetPreviousStateInfo)) return {};
  const Playback& p = layers_[layer].prev;
  return Info(*index_, layer, p.state, static_cast<float>(p.time));
}

bool AnimController::IsInTransition(int layer) const {
  return LayerOk(layer, Op::IsInTransition) && layers_[layer].prev.state >= 0;
}

std::string_view AnimController::GetCurrentClipName(int layer) const {
  if (!LayerOk(layer, Op::GetCurrentClipName)) return {};
  const int state = layers_[layer].cur.state;
  if (state < 0) return {};
  AnimClipWeights w;
  StateWeights(layer, state, w);
  const int d = w.dominant();
  // The view points at the clip's own name, so it must not be kept beyond the definition's life.
  return d >= 0 ? std::string_view(index_->clips[w.clip[d]].source->name) : std::string_view{};
}

// --- hooks

void AnimController::AddStateHook(std::string stateNameOrPath, AnimStateHook* hook) {
  // An empty name matches every state. An unknown name is warned about but still added, and may
  // match after another definition is set.
  if (!hook) return;
  HookEntry e;
  e.state = std::move(stateNameOrPath);
  e.hook = hook;
  // A hook that is also an Object is tracked by handle, so Deliver skips it once it is destroyed.
  // Any other hook passed as a raw pointer must be removed by its owner before it dies.
  if (auto* obj = dynamic_cast<Object*>(hook)) e.object = obj->handle();
  if (index_ && !e.state.empty() && index_->FindStateAnyLayer(e.state, -1).second < 0 &&
      index_->FirstWarning(AnimWarning::UnknownHookState, e.state))
    LogWarning("AddStateHook: no state '" + e.state + "'");
  hooks_.push_back(std::move(e));
}

void AnimController::AddStateHook(std::string stateNameOrPath, std::unique_ptr<AnimStateHook> hook) {
  if (!hook) return;
  AnimStateHook* raw = hook.get();
  AddStateHook(std::move(stateNameOrPath), raw);
  // The entry just pushed is the last one, as hook is not null here. Ownership is shared because
  // Deliver copies the entries, and its copy keeps a hook alive even if the hook removes itself
  // while running.
  hooks_.back().owned = std::shared_ptr<AnimStateHook>(std::move(hook));
}

void AnimController::RemoveStateHook(AnimStateHook* hook) {
  for (size_t i = 0; i < hooks_.size(); ++i)
    if (hooks_[i].hook == hook) {
      // Only the first match goes, so a hook added for two states needs two calls.
      hooks_.erase(hooks_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

// --- evaluation

void AnimController::Update(float dt) { Evaluate(dt); }

// Runs one step. A zero, negative or NaN dt still applies requests, takes transitions and writes
// the pose; only time stands still.
void AnimController::Evaluate(float dt) {
  if (!index_) return;
  if (!(dt > 0)) dt = 0;
  rootMove_ = Vec3::zero();
  rootTurn_ = 0;
  // Playback and fades use the scaled time, while HandleRootMotion gets the plain dt, so a root
  // motion handler is still called when speed is 0.
  const float scaled = dt * (speed > 0 ? speed : 0.0f);
  const int n = static_cast<int>(layers_.size());
  // Pending Enter notices go out before the request is applied, so a state replaced before its
  // first step still gets its Enter ahead of its Exit.
  for (int l = 0; l < n; ++l) {
    LayerRun& run = layers_[l];
    if (run.enterDue) {
      run.enterDue = false;
      notices_.push_back({Notice::Enter, l, run.cur.state, static_cast<float>(run.cur.time), nullptr});
    }
    ApplyRequest(l);
  }
  // Every layer advances before any layer takes a transition. Root motion functions and blends in
  // this pass thus read parameters before this step's triggers are cleared.
  for (int l = 0; l < n; ++l) Advance(l, scaled);
  for (int l = 0; l < n; ++l) TakeTransitions(l);
  // False means a receiver destroyed this controller, and no member may be touched after that.
  if (!Deliver()) return;
  HandleRootMotion(dt);
  WritePose();
}

void AnimController::ApplyRequest(int layer) {
  LayerRun& run = layers_[layer];
  const Request r = run.request;
  if (r.state < 0) return;
  // The slot is cleared so the request runs once; r is a copy for that reason.
  run.request = {};
  const float destLength = StateLength(layer, r.state);
  // With no current state there is no source length, so the fraction is taken of the target's
  // length instead.
  const float sourceLength = run.cur.state >= 0 ? StateLength(layer, run.cur.state) : destLength;
  const float seconds = r.fadeNormalized ? r.fade * sourceLength : r.fade;
  // A fixed offset becomes a fraction of the target: 0.3 seconds into a 1.5 second state starts at
  // 0.2.
  const float offset = r.offsetNormalized ? r.offset : r.offset / destLength;
  StartTransition(layer, r.state, seconds, offset);
}

// Makes state the current playback, fading from the old one if seconds is above 0 and cutting
// otherwise. A cut sends the source's Exit now; with a fade, Advance sends it when the fade ends.
void AnimController::StartTransition(int layer, int state, float seconds, float offset) {
  LayerRun& run = layers_[layer];
  Playback source = run.cur;
  if (run.prev.state >= 0) {
    // Interrupting a fade: the heavier side becomes the source, the other stops.
    const float wCur = run.fadeLength > 0 ? run.fade / run.fadeLength : 1.0f;
    // With 0.1 of a 0.4 second fade done, cur weighs 0.25, so prev stays on as the source and cur
    // is dropped. The notice must be queued before prev is cleared, as dropped may refer to it.
    Playback& dropped = wCur >= 0.5f ? run.prev : run.cur;
    if (wCur < 0.5f) source = run.prev;
    notices_.push_back({Notice::Exit, layer, dropped.state, static_cast<float>(dropped.time), nullptr});
    run.prev = {};
  }
  if (seconds > 0 && source.state >= 0) {
    run.prev = source;
    run.fade = 0;
    run.fadeLength = seconds;
  } else {
    if (source.state >= 0)
      notices_.push_back({Notice::Exit, layer, source.state, static_cast<float>(source.time), nullptr});
    run.prev = {};
    run.fade = run.fadeLength = 0;
  }
  run.cur = {};
  run.cur.state = state;
  // lastTime starts equal to time, so an exit time before the offset does not count as just
  // passed.
  run.cur.time = run.cur.lastTime = offset > 0 ? offset : 0.0f;
  notices_.push_back({Notice::Enter, layer, state, static_cast<float>(run.cur.time), nullptr});
}

// Moves the fade and both playbacks on by dt. The weight is taken after the fade has moved, so on
// its last step the source weighs 0 and adds no root motion, yet still advances and can fire
// events before its Exit. Only layer 0 moves the object.
void AnimController::Advance(int layer, float dt) {
  LayerRun& run = layers_[layer];
  float wCur = 1;
  if (run.prev.state >= 0) {
    run.fade += dt;
    wCur = run.fade >= run.fadeLength ? 1.0f : run.fade / run.fadeLength;
    AdvancePlayback(layer, run.prev, dt, 1 - wCur, layer == 0);
    if (run.fade >= run.fadeLength) {
      notices_.push_back({Notice::Exit, layer, run.prev.state, static_cast<float>(run.prev.time), nullptr});
      run.prev = {};
      run.fade = run.fadeLength = 0;
    }
  }
  AdvancePlayback(layer, run.cur, dt, wCur, layer == 0);
}

void AnimController::AdvancePlayback(int layer, Playback& p, float dt, float weight, bool rootMotion) {
  // Set before the early returns, so a paused playback has an empty step and ExitTimeReached does
  // not see the same pass twice.
  p.lastTime = p.time;
  if (p.state < 0) return;
  AnimClipWeights w;
  const float length = StateWeights(layer, p.state, w);
  const double a = p.time;
  // Seconds become state lengths: 0.05 seconds at speed 1 in a 2 second state adds 0.025. Time
  // keeps growing past 1 and is held in double so that long loops stay precise.
  const double b = a + static_cast<double>(dt) * StateSpeed(layer, p.state) / length;
  if (b <= a) return;
  if (w.count > 0 && (layer == 0 || layers_[layer].weight > 0)) {
    // Only the heaviest clip of a blend sends events, so a walk and run mixed together do not both
    // send their steps. Layers above the base send none while their weight is 0.
    const int d = w.dominant();
    CollectEvents(layer, p.state, w.clip[d], a, b, p.fresh);
  }
  if (rootMotion && weight > 0) {
    for (int i = 0; i < w.count; ++i) {
      const auto& clip = index_->clips[w.clip[i]];
      if (!clip.source->rootMotion) continue;
      // Only time the clip really plays moves the object: a finished clip stands still.
      const double na = clip.loop ? a : std::min(a, 1.0);
      const double nb = clip.loop ? b : std::min(b, 1.0);
      // Seconds played, scaled by the clip's share of the blend and the state's share of the fade.
      // A clip that does not loop, going from 0.9 to 1.1 in a 2 second state, counts only 0.2
      // seconds.
      const float share = static_cast<float>((nb - na) * length) * w.weight[i] * weight;
      if (share <= 0) continue;
      const AnimRootMotion rm = clip.source->rootMotion(*this);
      rootMove_ += rm.velocity * share;
      rootTurn_ += rm.turn * share;
    }
  }
  p.time = b;
  p.fresh = false;
}

// Queues the events crossed between a and b, mapped to the clip's own length rather than the
// blend's. The window leaves out its start and includes its end, so consecutive steps never send
// one crossing twice; includeStart lets a new playback fire an event lying exactly at its start.
void AnimController::CollectEvents(int layer, int state, int clipIndex, double a, double b, bool includeStart) {
  const auto& clip = index_->clips[clipIndex];
  if (clip.events.empty()) return;
  const double len = clip.length;
  double from = a * len;
  double to = b * len;
  auto inWindow = [&](double t) { return (t > from || (includeStart && t >= from)) && t <= to; };
  if (!clip.loop) {
    // inWindow captures from and to by reference, so this clamping affects it. Once the clip has
    // ended both equal len and the window is empty, while an event at exactly len fires as the end
    // is reached.
    from = std::min(from, len);
    to = std::min(to, len);
    for (const AnimEvent& e : clip.events)
      if (inWindow(e.time)) notices_.push_back({Notice::Event, layer, state, static_cast<float>(b), &e});
    return;
  }
  // Occurrences of a looping clip's event lie at k x length + time for every loop k >= 0.
  const double first = std::max(0.0, std::floor(from / len) - 1);
  const double last = std::floor(to / len);
  // The scan starts one loop early because an event at the clip's end falls on the start of the
  // next loop: with length 1 and an included start of 2.0, an event at time 1 is found at k = 1.
  // With a window from 1.9 to 2.1, an event at time 0 fires at k = 2.
  for (double k = first; k <= last; ++k)
    for (const AnimEvent& e : clip.events)
      if (inWindow(k * len + e.time)) notices_.push_back({Notice::Event, layer, state, static_cast<float>(b), &e});
}

bool AnimController::ExitTimeReached(const Playback& p, float exitTime, bool loops) const {
  // Once passed, such an exit time stays reached, so the transition can wait for its conditions.
  if (!loops || exitTime >= 1) return p.time >= exitTime;
  // A looping state with an exit time inside the loop leaves as it passes that point of a loop.
  const double k = std::floor(p.time - exitTime);
  // k + exitTime is the latest pass. With exit time 0.75, a step from 1.7 to 1.8 passes 1.75 and
  // counts, but the next step to 1.9 does not; if the conditions fail on that step, the state
  // waits for the next loop.
  return k >= 0 && k + exitTime > p.lastTime;
}

// All conditions must hold; an empty list holds at once. Triggers are tested like bools, and
// clearing them is left to TakeTransitions.
bool AnimController::ConditionsHold(int layer, int transition) const {
  const auto& t = index_->layers[layer].transitions[transition];
  for (const auto& c : t.conditions) {
    const float v = values_[c.param];
    bool ok = false;
    switch (c.mode) {
      case AnimConditionMode::Greater: ok = v > c.threshold; break;
      case AnimConditionMode::Less: ok = v < c.threshold; break;
      // Equality rounds both sides, because integers are stored as floats: 2.4 equals 2.
      case AnimConditionMode::Equals: ok = std::lround(v) == std::lround(c.threshold); break;
      case AnimConditionMode::NotEquals: ok = std::lround(v) != std::lround(c.threshold); break;
      case AnimConditionMode::If: ok = v != 0; break;
      case AnimConditionMode::IfNot: ok = v == 0; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Takes at most one transition per step, the first in list order that passes. Transitions from any
// state are tried first and can interrupt a running fade.
void AnimController::TakeTransitions(int layer) {
  LayerRun& run = layers_[layer];
  if (run.cur.state < 0) return;
  const auto& def = index_->layers[layer];
  auto take = [&](int ti) {
    const auto& t = def.transitions[ti];
    if (t.from < 0 && t.to == run.cur.state && !t.canTransitionToSelf) return false;
    if (t.hasExitTime && !ExitTimeReached(run.cur, t.exitTime, def.states[run.cur.state].loops)) return false;
    if (!ConditionsHold(layer, ti)) return false;
    // Triggers are cleared only after every check has passed, so a refused transition uses up
    // none. As values_ is shared, a trigger taken by a lower layer is already gone for the layers
    // after it in this step.
    for (int p : t.triggers) values_[p] = 0;
    const float seconds = t.durationInSeconds ? t.duration : t.duration * StateLength(layer, run.cur.state);
    StartTransition(layer, t.to, seconds, t.offset);
    return true;
  };
  for (int ti : def.anyStateTransitions)
    if (take(ti)) return;
  if (run.prev.state >= 0) return;  // a fade finishes before the state's own transitions count
  for (int ti : def.states[run.cur.state].transitions)
    if (take(ti)) return;
}

// Sends the queued notices in order and returns false if this controller died on the way. The
// queue is swapped out first, so a receiver that adds notices does not disturb the loop.
bool AnimController::Deliver() {
  if (notices_.empty()) return true;
  std::vector<Notice> list;
  list.swap(notices_);
  const std::shared_ptr<const AnimControllerDef> keep = def_;  // receivers may replace the definition
  // keep is set whenever there are notices: they are made only with a definition present, and
  // SetController clears them. It also keeps the event pointers in the list valid.
  const AnimDefIndex& idx = *keep->index;
  const Handle self = handle();
  // The handle is copied beforehand, so the test reads no member of a controller that may be gone.
  auto alive = [&] { return HandleTable::Resolve(self) == this; };
  for (const Notice& n : list) {
    if (n.kind == Notice::Event) {
      gameObject().SendMessage(n.event->hook, n.event->value);
      if (!alive()) return false;
      continue;
    }
    if (hooks_.empty() || n.state < 0) continue;
    const AnimStateInfo info = Info(idx, n.layer, n.state, n.normalizedTime);
    const std::vector<HookEntry> hooks = hooks_;  // hooks may add or remove hooks
    for (const HookEntry& h : hooks) {
      if (!h.state.empty() && !info.IsName(h.state)) continue;
      // Tested right before the call, since an earlier hook in this same loop may have destroyed
      // this one.
      if (h.object && !HandleTable::Resolve(h.object)) continue;
      if (n.kind == Notice::Enter)
        h.hook->OnStateEnter(*this, info, n.layer);
      else
        h.hook->OnStateExit(*this, info, n.layer);
      if (!alive()) return false;
    }
  }
  std::erase_if(hooks_, [](const HookEntry& h) { return h.object && !HandleTable::Resolve(h.object); });
  // Notices queued by receivers stay for the next Evaluate, so the old buffer is put back only
  // when there are none.
  if (notices_.empty()) {
    list.clear();
    notices_.swap(list);  // keep the capacity
  }
  return true;
}

// --- root motion

Vec3 AnimController::rootPosition() const { return gameObject().position() + deltaPosition_; }
// The turn multiplies on the right because it is about the object's own up axis, just as
// HandleRootMotion applies it.
Quat AnimController::rootRotation() const { return gameObject().rotation() * deltaRotation_; }

// Turns the sums of this step into deltas, then either hands them to a behaviour or moves the
// object itself.
void AnimController::HandleRootMotion(float dt) {
  SceneObject& o = gameObject();
  const Quat rot = o.rotation();
  const bool turns = rootTurn_ != 0;
  deltaRotation_ = turns ? Quat::Euler(0, rootTurn_, 0) : Quat::identity();
  // Moving along the arc of the turn: the displacement faces the middle of this step's turn.
  const Vec3 local = turns ? Quat::Euler(0, rootTurn_ * 0.5f, 0) * rootMove_ : rootMove_;
  // Uses the rotation from before the turn. With a 90 degree turn and a forward move, the
  // displacement points 45 degrees to the right of the old forward.
  deltaPosition_ = rot * local;
  if (dt <= 0) return;
  for (const auto& b : o.behaviours()) {
    // The first active behaviour that handles root motion takes over completely: later ones are
    // not asked, and the object is not moved here even if applyRootMotion is set.
    if (b.get() == this || !b->isActiveAndEnabled() || !b->HandlesRootMotion()) continue;
    b->OnAnimatorMove();
    return;
  }
  if (!applyRootMotion || (!turns && SameBits(rootMove_, Vec3::zero()))) return;
  o.SetPositionAndRotation(o.position() + deltaPosition_, turns ? rot * deltaRotation_ : rot);
}

// --- pose

void AnimController::Rebind() { bound_ = false; }

// Finds the posed children once and records their present local pose as the rest pose. A missing
// child leaves an empty binding, and one added later is not picked up until Rebind.
void AnimController::Bind() {
  bound_ = true;
  bindings_.assign(index_->trackPaths.size(), Binding{});
  for (size_t i = 0; i < bindings_.size(); ++i) {
    const std::string& path = index_->trackPaths[i];
    SceneObject* child = gameObject().FindChild(path);
    if (!child) {
      if (index_->FirstWarning(AnimWarning::UnknownChild, path)) LogWarning("no child '" + path + "' to pose");
      continue;
    }
    bindings_[i] = {child->handle(), child->localRotation(), child->localPosition()};
  }
}

namespace {

// Per-path sums of one layer, reused between evaluations (main thread only, no callbacks).
struct PoseScratch {
  // The pose built up so far, starting at rest and blended over by each layer in turn.
  std::vector<Quat> rotation;
  std::vector<Vec3> position;
  // Weighted sums within one layer; the weights next to them tell how much of the layer poses that
  // child at all.
  std::vector<Quat> rotSum;
  std::vector<float> rotWeight;
  std::vector<Vec3> posSum;
  std::vector<float> posWeight;

  // Every array is indexed by track path number. Resizing keeps old contents from another
  // controller, so WritePose must set each entry before reading it.
  void Resize(size_t n) {
    rotation.resize(n);
    position.resize(n);
    rotSum.resize(n);
    rotWeight.resize(n);
    posSum.resize(n);
    posWeight.resize(n);
  }
};

}  // namespace

// Sums the weighted clips of each layer per child, then blends that result over the layers
// beneath. A child no clip touches gets its rest pose back, which overwrites changes made to it by
// other code.
void AnimController::WritePose() {
  const size_t n = index_->trackPaths.size();
  if (n == 0) return;
  if (!bound_) Bind();
  static PoseScratch s;
  s.Resize(n);
  for (size_t i = 0; i < n; ++i) {
    s.rotation[i] = bindings_[i].restRotation;
    s.position[i] = bindings_[i].restPosition;
  }
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
    const LayerRun& run = layers_[l];
    const float layerWeight = l == 0 ? 1.0f : run.weight;
    if (layerWeight <= 0) continue;
    for (size_t i = 0; i < n; ++i) {
      s.rotSum[i] = Quat(0, 0, 0, 0);
      s.rotWeight[i] = 0;
      s.posSum[i] = Vec3::zero();
      s.posWeight[i] = 0;
    }
    // fadeLength is above 0 whenever prev is set, because StartTransition keeps a source only for
    // a positive duration.
    const float wCur = run.prev.state < 0 ? 1.0f : Mathf::Clamp01(run.fade / run.fadeLength);
    const Playback* plays[2] = {&run.cur, &run.prev};
    const float weights[2] = {wCur, 1 - wCur};
    for (int k = 0; k < 2; ++k) {
      const Playback& p = *plays[k];
      if (p.state < 0 || weights[k] <= 0) continue;
      AnimClipWeights w;
      StateWeights(l, p.state, w);
      for (int c = 0; c < w.count; ++c) {
        const auto& clip = index_->clips[w.clip[c]];
        const float cw = w.weight[c] * weights[k];
        if (cw <= 0 || clip.tracks.empty()) continue;
        // Clips in a blend share one phase even if their lengths differ: time 2.25 puts a looping
        // 0.8 second clip at 0.2 seconds. A clip that does not loop stays at its end.
        const double turns = clip.loop ? p.time - std::floor(p.time) : std::min(p.time, 1.0);
        const float t = static_cast<float>(turns * clip.length);
        for (const auto& track : clip.tracks) {
          const int i = track.path;
          if (!track.rotations.empty()) {
            Quat q = SampleRotation(track, t, clip.length, clip.loop);
            // q and -q are the same rotation, so each sample is flipped to the side of the pose
            // beneath; otherwise opposite signs could cancel out in the sum.
            const float sign = Quat::Dot(q, s.rotation[i]) < 0 ? -cw : cw;
            Quat& sum = s.rotSum[i];
            sum = Quat(sum.x + q.x * sign, sum.y + q.y * sign, sum.z + q.z * sign, sum.w + q.w * sign);
            s.rotWeight[i] += cw;
          }
          if (!track.positions.empty()) {
            s.posSum[i] += SamplePosition(track, t, clip.length, clip.loop) * cw;
            s.posWeight[i] += cw;
          }
        }
      }
    }
    for (size_t i = 0; i < n; ++i) {
      if (s.rotWeight[i] > 0) {
        const Quat q = s.rotSum[i].normalized();
        // If only the entering state poses this child and the fade is at 0.25, the summed weight
        // is 0.25, so the child moves a quarter of the way from the pose beneath instead of
        // jumping.
        const float t = layerWeight * Mathf::Min(1.0f, s.rotWeight[i]);
        s.rotation[i] = t >= 1 ? q : Quat::Lerp(s.rotation[i], q, t);
      }
      if (s.posWeight[i] > 0) {
        // Dividing by the weight gives the true average position; how strongly it counts is left
        // to t.
        const Vec3 p = s.posSum[i] / s.posWeight[i];
        const float t = layerWeight * Mathf::Min(1.0f, s.posWeight[i]);
        s.position[i] = t >= 1 ? p : Vec3::LerpUnclamped(s.position[i], p, t);
      }
    }
  }
  for (size_t i = 0; i < n; ++i) {
    // Resolved at each write because a child may have been destroyed since Bind.
    auto* child = static_cast<SceneObject*>(HandleTable::Resolve(bindings_[i].child));
    if (!child) continue;
    // Written only when changed, so a still pose does not count as movement.
    if (!SameBits(child->localRotation(), s.rotation[i])) child->SetLocalRotation(s.rotation[i]);
    if (!SameBits(child->localPosition(), s.position[i])) child->SetLocalPosition(s.position[i]);
  }
}

}  // namespace regolith
