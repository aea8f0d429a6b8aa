/*
 * Resolves an authored controller definition into index-based tables once, then answers name, id
 * and blend-weight queries against them. The Builder writes parameters, clips and layers into one
 * AnimDefIndex, turning names into positions in its vectors. Reference lookups return -1 on
 * failure, and the Builder logs the problem and either keeps the -1 or leaves the entry out. At
 * run time a caller finds a state or parameter by name or id, passes the state's motion and the
 * current parameter values to Weights, and passes the resulting clip weights to Length.
 * AnimWarningKeys remembers what has already been warned about.
 */
#include "core/animation/anim_def_index.h"

#include <algorithm>
#include <cmath>

#include "core/log/log.h"
#include "core/math/float_text.h"

namespace regolith {

// Gives a position in the weight list, not a clip index, and -1 when the list is empty. The strict
// comparison lets the earlier entry win a tie.
int AnimClipWeights::dominant() const {
  int best = -1;
  for (int i = 0; i < count; ++i)
    if (best < 0 || weight[i] > weight[best]) best = i;
  return best;
}

// --- lookups

int AnimDefIndex::FindParam(std::string_view paramName) const {
  // Entries are (hash, index) pairs in sorted order and indices start at 0, so searching for {h,
  // -1} lands on the first entry with this hash. Different names can share a hash, so the names
  // are compared along the run of equal hashes.
  const int h = AnimNameHash(paramName);
  auto it = std::lower_bound(paramsByHash.begin(), paramsByHash.end(), std::pair<int, int>{h, -1});
  for (; it != paramsByHash.end() && it->first == h; ++it)
    if (params[it->second].name == paramName) return it->second;
  return -1;
}

// With only an id there is no name to compare, so when two parameters share a hash the one
// declared first is returned, because its index sorts lower.
int AnimDefIndex::FindParamByHash(int hash) const {
  auto it = std::lower_bound(paramsByHash.begin(), paramsByHash.end(), std::pair<int, int>{hash, -1});
  return it != paramsByHash.end() && it->first == hash ? it->second : -1;
}

int AnimDefIndex::FindLayer(std::string_view layerName) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == layerName) return static_cast<int>(i);
  return -1;
}

// Short names may repeat within a layer under different paths. The first declared state that
// matches wins, so a later one is reached by its full path.
int AnimDefIndex::FindState(int layer, std::string_view nameOrPath) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[layer].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == nameOrPath || states[i].fullPath == nameOrPath) return static_cast<int>(i);
  return -1;
}

int AnimDefIndex::FindStateById(int layer, int id) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[layer].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameId == id || states[i].fullPathId == id) return static_cast<int>(i);
  return -1;
}

// A layer of 0 or above is searched alone and returned even when the state is missing, so callers
// must test the second value. A negative layer means the first layer that has the state, or {-1,
// -1}.
std::pair<int, int> AnimDefIndex::FindStateAnyLayer(std::string_view nameOrPath, int layer) const {
  if (layer >= 0) return {layer, FindState(layer, nameOrPath)};
  for (int l = 0; l < static_cast<int>(layers.size()); ++l)
    if (int s = FindState(l, nameOrPath); s >= 0) return {l, s};
  return {-1, -1};
}

std::pair<int, int> AnimDefIndex::FindStateAnyLayerById(int id, int layer) const {
  if (layer >= 0) return {layer, FindStateById(layer, id)};
  for (int l = 0; l < static_cast<int>(layers.size()); ++l)
    if (int s = FindStateById(l, id); s >= 0) return {l, s};
  return {-1, -1};
}

// --- warnings

bool AnimWarningKeys::First(AnimWarning kind, std::string_view name) {
  // Each kind of warning has its own set, picked by the enum value. A repeated name returns from
  // the find alone and never reaches the insert.
  auto& seen = names_[static_cast<size_t>(kind)];
  if (seen.find(name) != seen.end()) return false;
  seen.emplace(name);
  return true;
}

bool AnimWarningKeys::First(AnimWarning kind, int a, int b) {
  // The kind is part of the key, so the same pair of numbers is still reported once for each kind
  // of warning.
  const std::tuple<AnimWarning, int, int> key{kind, a, b};
  if (numbers_.find(key) != numbers_.end()) return false;
  numbers_.insert(key);
  return true;
}

// --- blending

namespace {

// Needs at least one child and thresholds in ascending order; BuildMotion sorts them and Weights
// returns early for an empty tree. A value at or beyond either end gives that end's child full
// weight.
void Weights1D(const AnimDefIndex::Motion& m, float x, AnimClipWeights& out) {
  const int n = static_cast<int>(m.childClips.size());
  if (n == 1 || x <= m.thresholds[0]) {
    out.clip[0] = m.childClips[0];
    out.weight[0] = 1;
    out.count = 1;
    return;
  }
  if (x >= m.thresholds[n - 1]) {
    out.clip[0] = m.childClips[n - 1];
    out.weight[0] = 1;
    out.count = 1;
    return;
  }
  // The value lies below the last threshold here, so the loop stops with i + 1 still a valid
  // index. With thresholds 0, 2, 6 and x = 3, i becomes 1, the span is 4 and t is 0.25: child 1
  // gets 0.75 and child 2 gets 0.25.
  int i = 0;
  while (i + 1 < n && m.thresholds[i + 1] < x) ++i;
  const float span = m.thresholds[i + 1] - m.thresholds[i];
  const float t = span > 0 ? (x - m.thresholds[i]) / span : 1.0f;
  out.clip[0] = m.childClips[i];
  out.weight[0] = 1 - t;
  out.clip[1] = m.childClips[i + 1];
  out.weight[1] = t;
  out.count = 2;
}

// Gradient-band interpolation over freely placed children: each child's weight falls off
// linearly towards every other child, so weights are continuous and the child at the sample
// point takes it all.
void WeightsFreeform(const AnimDefIndex::Motion& m, Vec2 p, AnimClipWeights& out) {
  const int n = static_cast<int>(m.childClips.size());
  float total = 0;
  for (int i = 0; i < n; ++i) {
    const Vec2 pi = m.positions[i];
    // Takes the smallest result over the other children, so once it reaches 0 nothing can raise it
    // and the inner loop ends. For children at (0,0) and (1,0) sampled at (0.25,0), the first gets
    // 1 - 0.25 = 0.75 and the second 1 - 0.75 = 0.25.
    float w = 1;
    for (int j = 0; j < n && w > 0; ++j) {
      if (j == i) continue;
      const Vec2 ij = m.positions[j] - pi;
      const float len2 = ij.sqrMagnitude();
      // A child at the same position gives no direction to fall off along, and dividing by its
      // zero distance must be avoided. Coincident children therefore end up with equal weights.
      if (len2 <= 0) continue;
      w = Mathf::Min(w, 1 - Vec2::Dot(p - pi, ij) / len2);
    }
    w = Mathf::Max(w, 0.0f);
    out.clip[i] = m.childClips[i];
    out.weight[i] = w;
    total += w;
  }
  out.count = n;
  // Raw weights need not add up to 1. Children at (0,0), (1,0) and (0,1) sampled at (0.5,0.5) each
  // get 0.5, a total of 1.5, and become one third each.
  if (total > 0) {
    for (int i = 0; i < n; ++i) out.weight[i] /= total;
    return;
  }
  int nearest = 0;  // unreachable for distinct positions; keeps duplicates sane
  for (int i = 1; i < n; ++i)
    if ((m.positions[i] - p).sqrMagnitude() < (m.positions[nearest] - p).sqrMagnitude()) nearest = i;
  for (int i = 0; i < n; ++i) out.weight[i] = i == nearest ? 1.0f : 0.0f;
}

}  // namespace

// `values` is indexed like `params`, so it needs an entry for every parameter. A motion with no
// clip or no usable children yields a count of 0, and a blend parameter that did not resolve reads
// as 0.
void AnimDefIndex::Weights(const Motion& m, const std::vector<float>& values, AnimClipWeights& out) const {
  out.count = 0;
  if (!m.isTree) {
    if (m.clip >= 0) {
      out.clip[0] = m.clip;
      out.weight[0] = 1;
      out.count = 1;
    }
    return;
  }
  if (m.childClips.empty()) return;
  const float x = m.paramX >= 0 ? values[m.paramX] : 0.0f;
  if (m.type == AnimBlendType::Simple1D) {
    Weights1D(m, x, out);
  } else {
    const float y = m.paramY >= 0 ? values[m.paramY] : 0.0f;
    WeightsFreeform(m, {x, y}, out);
  }
}

// Weighted mean of the clip lengths: weights 0.75 and 0.25 on clips of 1 and 2 seconds give 1.25.
// A motion that plays nothing counts as 1 second, and the lower bound keeps the result above 0 for
// very short clips.
float AnimDefIndex::Length(const AnimClipWeights& w) const {
  if (w.count == 0) return 1;
  float len = 0;
  for (int i = 0; i < w.count; ++i) len += w.weight[i] * clips[w.clip[i]].length;
  return len > 1e-6f ? len : 1e-6f;
}

// --- building

namespace {

// Equality is limited to ints, and IfNot to bools. A trigger can therefore only be tested by If,
// which BuildTransition relies on when it lists the triggers a transition consumes.
bool ConditionFits(AnimConditionMode mode, AnimParamType type) {
  switch (mode) {
    case AnimConditionMode::Greater:
    case AnimConditionMode::Less: return type == AnimParamType::Float || type == AnimParamType::Int;
    case AnimConditionMode::Equals:
    case AnimConditionMode::NotEquals: return type == AnimParamType::Int;
    case AnimConditionMode::If: return type == AnimParamType::Bool || type == AnimParamType::Trigger;
    case AnimConditionMode::IfNot: return type == AnimParamType::Bool;
  }
  return false;
}

// Lives for a single build and only borrows the definition and the index. It logs problems and
// carries on, so one bad entry does not stop the rest from being indexed.
class Builder {
 public:
  Builder(const AnimControllerDef& def, AnimDefIndex& out) : def_(def), out_(out) {}

  // The order matters: states look up parameter and clip indices and read the clips' loop flags,
  // so both tables must be complete before the first layer is built.
  void Run() {
    out_.name = def_.name;
    BuildParams();
    BuildClips();
    for (const AnimLayerDef& l : def_.layers) BuildLayer(l);
  }

 private:
  void Error(const std::string& text) { Log::Error("Animation '" + def_.name + "': " + text); }

  void BuildParams() {
    for (const AnimParamDef& p : def_.parameters) {
      if (p.name.empty()) {
        Error("a parameter has no name; left out");
        continue;
      }
      if (out_.FindParam(p.name) >= 0) {
        Error("parameter '" + p.name + "' is declared twice; the first is kept");
        continue;
      }
      const int h = AnimNameHash(p.name);
      // A shared id is reported but the parameter is still added. Lookups by name tell the two
      // apart, while the id reaches only the first.
      if (int other = out_.FindParamByHash(h); other >= 0)
        Error("parameters '" + std::string(out_.params[other].name) + "' and '" + p.name +
              "' have the same id; rename one");
      float v = p.defaultValue;
      if (p.type == AnimParamType::Int) v = std::nearbyint(v);
      if (p.type == AnimParamType::Bool) v = v != 0 ? 1.0f : 0.0f;
      if (p.type == AnimParamType::Trigger) v = 0;
      out_.params.push_back({p.name, p.type, v, h});
      out_.paramsByHash.push_back({h, static_cast<int>(out_.params.size() - 1)});
      // Sorted after every insertion, not once at the end, because the duplicate and id checks for
      // the next parameter already use the binary search.
      std::sort(out_.paramsByHash.begin(), out_.paramsByHash.end());
    }
  }

  // Stores each distinct child path once, so tracks of different clips that pose the same child
  // share one index.
  int PathIndex(const std::string& path) {
    for (size_t i = 0; i < out_.trackPaths.size(); ++i)
      if (out_.trackPaths[i] == path) return static_cast<int>(i);
    out_.trackPaths.push_back(path);
    return static_cast<int>(out_.trackPaths.size() - 1);
  }

  void BuildClips() {
    // Every clip is kept, even one with a bad length, so positions in the index match those in the
    // definition. FindClip searches the definition's list and its result is used on the index's
    // list.
    for (const AnimClip& c : def_.clips) {
      AnimDefIndex::Clip clip;
      // Points into the definition's clip vector, so that vector must stay in place and unchanged
      // for as long as the index is used.
      clip.source = &c;
      clip.loop = c.loop;
      clip.length = c.length;
      // Written as a negated test so that a NaN length is caught too.
      if (!(c.length > 0)) {
        Error("clip '" + c.name + "' has length " + FloatText(c.length) + "; it plays as 1 second");
        clip.length = 1;
      }
      for (const AnimEvent& e : c.events) {
        AnimEvent ev = e;
        // Checked against the corrected length. In a clip of 2 seconds an event at 2.5 moves to 2
        // and one at -1 moves to 0; a NaN time also becomes 0.
        if (!(e.time >= 0 && e.time <= clip.length)) {
          Error("event '" + e.hook + "' of clip '" + c.name + "' lies outside the clip; moved to its edge");
          ev.time = e.time > clip.length ? clip.length : 0;
        }
        clip.events.push_back(std::move(ev));
      }
      // The stable sort keeps events with the same time in their authored order.
      std::stable_sort(clip.events.begin(), clip.events.end(),
                       [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
      for (const AnimTrack& t : c.tracks) {
        if (t.path.empty()) {
          Error("a track of clip '" + c.name + "' has no child path; left out");
          continue;
        }
        AnimDefIndex::Track track;
        track.path = PathIndex(t.path);
        // The definition is read-only, so a copy of the keys is sorted. Times and values then go
        // into parallel vectors, with Euler angles converted to quaternions once here.
        auto rot = t.rotation;
        std::stable_sort(rot.begin(), rot.end(), [](auto& a, auto& b) { return a.time < b.time; });
        for (const AnimRotationKey& k : rot) {
          track.rotationTimes.push_back(k.time);
          track.rotations.push_back(Quat::Euler(k.euler));
        }
        auto pos = t.position;
        std::stable_sort(pos.begin(), pos.end(), [](auto& a, auto& b) { return a.time < b.time; });
        for (const AnimPositionKey& k : pos) {
          track.positionTimes.push_back(k.time);
          track.positions.push_back(k.position);
        }
        clip.tracks.push_back(std::move(track));
      }
      out_.clips.push_back(std::move(clip));
    }
  }

  int FindClip(const std::string& clipName, const std::string& where) {
    for (size_t i = 0; i < def_.clips.size(); ++i)
      if (def_.clips[i].name == clipName) return static_cast<int>(i);
    Error(where + " plays unknown clip '" + clipName + "'");
    return -1;
  }

  int FindParam(const std::string& paramName, const std::string& where) {
    // An empty name means the optional parameter was not given, so it yields -1 without an error.
    if (paramName.empty()) return -1;
    const int p = out_.FindParam(paramName);
    if (p < 0) Error(where + " reads unknown parameter '" + paramName + "'");
    return p;
  }

  // A parameter of another type is reported and treated as absent, the same as an unknown one.
  int FloatParam(const std::string& paramName, const std::string& where) {
    const int p = FindParam(paramName, where);
    if (p >= 0 && out_.params[p].type != AnimParamType::Float) {
      Error(where + " needs a float parameter, but '" + paramName + "' is " + ToString(out_.params[p].type));
      return -1;
    }
    return p;
  }

  AnimDefIndex::Motion BuildMotion(const AnimMotion& m, const std::string& where) {
    AnimDefIndex::Motion out;
    if (!m.isTree) {
      if (!m.clip.empty()) out.clip = FindClip(m.clip, where);
      return out;
    }
    out.isTree = true;
    out.type = m.tree.type;
    out.paramX = FloatParam(m.tree.parameter, where);
    if (m.tree.type == AnimBlendType::Freeform2D) out.paramY = FloatParam(m.tree.parameterY, where);
    std::vector<const AnimBlendChild*> children;
    for (const AnimBlendChild& c : m.tree.children) {
      // The limit counts accepted children, so entries with unknown clips before it take up no
      // slot. The weight functions write one output slot per child without a bounds check, so this
      // cap must hold.
      if (static_cast<int>(children.size()) == kMaxBlendChildren) {
        Error(where + " has more than " + std::to_string(kMaxBlendChildren) + " blend children; the rest are left out");
        break;
      }
      if (FindClip(c.clip, where) >= 0) children.push_back(&c);
    }
    // Weights1D searches for the interval around the value and needs ascending thresholds.
    // Children with equal thresholds keep their authored order.
    if (m.tree.type == AnimBlendType::Simple1D)
      std::stable_sort(children.begin(), children.end(), [](auto* a, auto* b) { return a->threshold < b->threshold; });
    for (const AnimBlendChild* c : children) {
      out.childClips.push_back(FindClip(c->clip, where));
      out.thresholds.push_back(c->threshold);
      out.positions.push_back(c->position);
    }
    return out;
  }

  // A blend tree counts as looping as soon as one of its children loops.
  bool Loops(const AnimDefIndex::Motion& m) const {
    if (!m.isTree) return m.clip >= 0 && out_.clips[m.clip].loop;
    for (int c : m.childClips)
      if (out_.clips[c].loop) return true;
    return false;
  }

  void BuildLayer(const AnimLayerDef& l) {
    AnimDefIndex::Layer layer;
    layer.name = l.name;
    layer.weight = Mathf::Clamp01(l.weight);
    if (l.name.empty()) Error("a layer has no name");
    for (const AnimStateDef& s : l.states) {
      const std::string full = l.name + "." + (s.path.empty() ? "" : s.path + ".") + s.name;
      const std::string where = "state '" + full + "'";
      // The any-state name is reserved: a transition's `from` is compared with it before states
      // are looked up, so a state with that name could not be used as a source.
      if (s.name.empty() || s.name == kAnyState) {
        Error("layer '" + l.name + "' has a state named '" + s.name + "'; left out");
        continue;
      }
      bool duplicate = false;
      for (const auto& other : layer.states)
        if (other.fullPath == full) duplicate = true;
      if (duplicate) {
        Error(where + " is declared twice; the first is kept");
        continue;
      }
      AnimDefIndex::State st;
      st.name = s.name;
      st.fullPath = full;
      st.nameId = AnimNameHash(st.name);
      st.fullPathId = AnimNameHash(st.fullPath);
      st.motion = BuildMotion(s.motion, where);
      st.speed = s.speed;
      st.speedParam = FloatParam(s.speedParameter, where);
      st.loops = Loops(st.motion);
      layer.states.push_back(std::move(st));
    }
    // The layer is stored before its default state and transitions are resolved, because FindState
    // searches the layers already in the index. No layer is added during the rest of this call, so
    // the reference below stays valid.
    out_.layers.push_back(std::move(layer));
    const int li = static_cast<int>(out_.layers.size() - 1);
    AnimDefIndex::Layer& built = out_.layers[li];

    if (!l.defaultState.empty()) {
      built.defaultState = out_.FindState(li, l.defaultState);
      if (built.defaultState < 0) Error("layer '" + l.name + "' starts in unknown state '" + l.defaultState + "'");
    }
    // Covers both an omitted and an unknown default state. A layer without states keeps a negative
    // default.
    if (built.defaultState < 0 && !built.states.empty()) built.defaultState = 0;

    for (const AnimTransitionDef& t : l.transitions) BuildTransition(li, t);
  }

  void BuildTransition(int li, const AnimTransitionDef& t) {
    AnimDefIndex::Layer& layer = out_.layers[li];
    const std::string where =
        "transition '" + t.from + "' -> '" + t.to + "' in layer '" + std::string(layer.name) + "'";
    AnimDefIndex::Transition tr;
    // Cleared instead of returning at once, so every bad reference of the transition is reported
    // before it is dropped.
    bool ok = true;
    if (t.from != kAnyState) {
      tr.from = out_.FindState(li, t.from);
      if (tr.from < 0) {
        Error(where + " starts from an unknown state; left out");
        ok = false;
      }
    }
    tr.to = out_.FindState(li, t.to);
    if (tr.to < 0) {
      Error(where + " leads to an unknown state; left out");
      ok = false;
    }
    for (const AnimCondition& c : t.conditions) {
      const int p = out_.FindParam(c.parameter);
      if (p < 0) {
        Error(where + " tests unknown parameter '" + c.parameter + "'; left out");
        ok = false;
        continue;
      }
      if (!ConditionFits(c.mode, out_.params[p].type)) {
        Error(where + " tests " + ToString(out_.params[p].type) + " parameter '" + c.parameter +
              "' in a way that does not fit its type; left out");
        ok = false;
        continue;
      }
      tr.conditions.push_back({p, c.mode, c.threshold});
      if (out_.params[p].type == AnimParamType::Trigger) tr.triggers.push_back(p);
    }
    // Past this point a negative `from` can only mean an any-state transition, since an unknown
    // source has already been rejected. The checks below depend on that.
    if (!ok) return;
    tr.hasExitTime = t.hasExitTime;
    tr.exitTime = Mathf::Max(0.0f, t.exitTime);
    tr.duration = Mathf::Max(0.0f, t.duration);
    tr.durationInSeconds = t.durationInSeconds;
    tr.offset = t.offset;
    tr.canTransitionToSelf = t.canTransitionToSelf;
    // With nothing to wait for, an any-state transition would be eligible at every check, so it is
    // rejected. From a named state it is kept with a warning.
    if (t.conditions.empty() && !t.hasExitTime) {
      if (tr.from < 0) {
        Error(where + " has neither conditions nor an exit time; left out");
        return;
      }
      Log::Warning("Animation '" + def_.name + "': " + where +
                   " has neither conditions nor an exit time; it is taken at once");
    }
    layer.transitions.push_back(std::move(tr));
    // Lists hold positions in `transitions`, which stay valid as that vector grows. They are
    // appended in authored order, which is also the order of priority.
    const int ti = static_cast<int>(layer.transitions.size() - 1);
    if (layer.transitions[ti].from < 0)
      layer.anyStateTransitions.push_back(ti);
    else
      layer.states[layer.transitions[ti].from].transitions.push_back(ti);
  }

  const AnimControllerDef& def_;
  AnimDefIndex& out_;
};

}  // namespace

// The definition must already be at its final address, because the index keeps pointers into it.
// An index is returned even when errors were logged.
std::shared_ptr<const AnimDefIndex> BuildAnimDefIndex(const AnimControllerDef& def) {
  auto index = std::make_shared<AnimDefIndex>();
  Builder(def, *index).Run();
  return index;
}

}  // namespace regolith
