#include "content/worm_model.h"

#include "creatures/creature_identity.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/item_catalogue.h"
#include "content/mesh_builder.h"
#include "content/sounds.h"
#include "content/terrain.h"
#include "core/animation/anim_controller.h"
#include "core/audio/audio_source.h"
#include "core/math/mathf.h"
#include "core/render/material.h"
#include "core/render/mesh_renderer.h"
#include "core/render/particle_effect.h"
#include "creatures/creature_identity.h"
#include "creatures/worm.h"
#include "player/creature_stats.h"
#include "player/interactable.h"

namespace regolith {

namespace {

// --- measures (world units; the player is 1.8 tall)

constexpr int kSegments = 5;
constexpr float kSegment = 0.62f;     // length of one body segment
constexpr float kBaseRadius = 0.48f;  // the lowest segment's; each one above is thinner
constexpr float kTaper = 0.03f;       // radius lost per segment
constexpr float kHeadRadius = 0.42f;  // the head's ball
// How deep the body lies while it is down: its whole length and the head under the ground.
constexpr float kDepth = kSegments * kSegment + 2 * kHeadRadius + 0.2f;

// Where the worms lie (world x, z): out on the plain, more than ten units from the home's plot,
// the digger's site, the things lying around and the player's way to them.
const float kWormPlaces[][2] = {{-26, -32}, {38, -22}, {-16, 24}};

namespace look {
const Color kBody{0.80f, 0.58f, 0.50f, 1};
const Color kRing{0.58f, 0.38f, 0.33f, 1};
const Color kHead{0.86f, 0.63f, 0.53f, 1};
const Color kMaw{0.28f, 0.06f, 0.06f, 1};
const Color kTooth{0.95f, 0.92f, 0.82f, 1};
const Color kEye{0.06f, 0.06f, 0.07f, 1};
const Color kSoil{0.42f, 0.29f, 0.20f, 1};
const Color kHole{0.16f, 0.11f, 0.08f, 1};
const Color kDust{0.72f, 0.58f, 0.47f, 0.55f};
}  // namespace look

const MaterialPtr& WormMaterial() {
  static MaterialPtr m = Material::Create("Worm", Color::white());
  return m;
}

// --- sounds (synthesised once, the same every run)

// Ground breaking open: a deep rumble under a rattle of gravel, swelling and dying away.
const AudioClipPtr& WormBurstSound() {
  static const AudioClipPtr clip = [] {
    constexpr float kLength = 1.1f;
    SoundNoise noise(2891336453u);
    float low = 0;
    return AudioClip::Synth("WormBurst", kLength, [noise, low](float t) mutable {
      const float envelope = std::sin(Mathf::kPI * Mathf::Clamp01(t / kLength)) * std::exp(-t * 1.5f);
      low += (noise.Next() - low) * 0.04f;
      const float rumble = std::sin(2 * Mathf::kPI * (38 + 10 * t) * t);
      const float gravel = noise.Next() * (noise.Next() > 0.85f ? 0.6f : 0.05f);
      return 0.7f * envelope * (low * 2.2f + 0.45f * rumble + gravel);
    });
  }();
  return clip;
}

// The lunge: a short wet hiss that snaps shut.
const AudioClipPtr& WormStrikeSound() {
  static const AudioClipPtr clip = [] {
    SoundNoise noise(2891336453u);
    float band = 0;
    return AudioClip::Synth("WormStrike", 0.32f, [noise, band](float t) mutable {
      const float envelope = t < 0.25f ? t / 0.25f : std::exp(-(t - 0.25f) * 60);
      band += (noise.Next() - band) * 0.35f;
      const float snap = t > 0.25f ? std::sin(2 * Mathf::kPI * 140 * t) * std::exp(-(t - 0.25f) * 40) : 0;
      return 0.6f * envelope * band + 0.5f * snap;
    });
  }();
  return clip;
}

// Plays the lunge's sound when the strike clip's "WormStrike" event reaches the body.
class WormStrikeVoice : public Behaviour {
 public:
  void Awake() override { onMessage("WormStrike", &WormStrikeVoice::Strike); }
  void Strike() {
    if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(WormStrikeSound(), 0.8f);
  }
};

// --- the model's parts

// The path of segment `i` under the body ("Seg0/Seg1/...").
std::string SegmentPath(int i) {
  std::string path = "Seg0";
  for (int k = 1; k <= i; ++k) path += "/Seg" + std::to_string(k);
  return path;
}
const std::string& HeadPath() {
  static const std::string path = SegmentPath(kSegments - 1) + "/Head";
  return path;
}

float SegmentRadius(int i) { return kBaseRadius - kTaper * static_cast<float>(i); }

// One segment, from its joint (the origin) up its length: a ball at the joint so bends stay
// closed, the tube, and a darker ring half-way.
MeshPtr SegmentMesh(int i) {
  const float r = SegmentRadius(i);
  return MeshBuilder()
      .Add(*Mesh::Sphere(r, 8, 12), Vec3(0, 0, 0), look::kBody)
      .Cylinder(Vec3(0, kSegment / 2, 0), r, kSegment, look::kBody, 12)
      .Cylinder(Vec3(0, kSegment / 2, 0), r + 0.04f, 0.1f, look::kRing, 12)
      .Build("Worm segment " + std::to_string(i));
}

// The head: a ball with a round maw at its tip ringed with teeth, and two eyes on its face (+z).
MeshPtr HeadMesh() {
  static MeshPtr mesh = [] {
    MeshBuilder b;
    b.Add(*Mesh::Sphere(kHeadRadius, 10, 14), Vec3(0, 0, 0), look::kHead);
    const float r = kHeadRadius;
    b.Cylinder(Vec3(0, 0.8f * r, 0), 0.6f * r, 0.06f, look::kMaw, 14);
    for (int t = 0; t < 6; ++t) {
      const Quat around = Quat::Euler(0, 60.0f * static_cast<float>(t), 0);
      b.Add(*Mesh::Cone(0.05f, 0.18f, 5), around * Vec3(0, 0.93f * r, 0.47f * r), look::kTooth,
            around * Quat::Euler(-25, 0, 0));
    }
    b.Add(*Mesh::Sphere(0.08f, 6, 8), Vec3(-0.38f * r, 0.22f * r, 0.85f * r), look::kEye);
    b.Add(*Mesh::Sphere(0.08f, 6, 8), Vec3(0.38f * r, 0.22f * r, 0.85f * r), look::kEye);
    return b.Build("Worm head");
  }();
  return mesh;
}

// Loose soil around a dark hole, which marks where a worm lies while it is down.
MeshPtr MoundMesh() {
  static MeshPtr mesh = [] {
    MeshBuilder b;
    b.Cylinder(Vec3(0, 0.01f, 0), 0.62f, 0.02f, look::kHole, 16);
    for (int c = 0; c < 9; ++c) {
      const float a = 40.0f * static_cast<float>(c);
      const float r = 0.28f + 0.06f * static_cast<float>(c % 3);
      b.Add(*Mesh::Sphere(r, 5, 7), Quat::Euler(0, a, 0) * Vec3(0, -0.1f, 0.85f + 0.1f * static_cast<float>(c % 2)),
            look::kSoil);
    }
    return b.Build("Worm mound");
  }();
  return mesh;
}

SceneObject* Part(SceneObject& parent, const std::string& name, const MeshPtr& mesh) {
  return ModelPart(parent, name, Vec3::zero(), mesh, WormMaterial());
}

// --- the animation

// A key pose of the body: how far it has risen (0: standing on the ground, -kDepth: down), the
// lowest segment's turn, the bend of every segment above it (each turned this much more than
// the one below: +x bends the body forward, toward the player) and the head's own turn.
struct Pose {
  float time;
  float rise;
  Vec3 base;
  Vec3 bend;
  Vec3 head;
};

// Every channel of every part is keyed, so no clip leaves a part where another put it.
AnimClip PoseClip(std::string name, float length, bool loop, const std::vector<Pose>& poses) {
  AnimTrack base{SegmentPath(0)};
  AnimTrack head{HeadPath()};
  std::vector<AnimTrack> bends;
  for (int i = 1; i < kSegments; ++i) bends.push_back({SegmentPath(i)});
  for (const Pose& p : poses) {
    base.rotation.push_back({p.time, p.base});
    base.position.push_back({p.time, Vec3(0, p.rise, 0)});
    for (AnimTrack& t : bends) t.rotation.push_back({p.time, p.bend});
    head.rotation.push_back({p.time, p.head});
  }
  std::vector<AnimTrack> tracks = {std::move(base), std::move(head)};
  for (AnimTrack& t : bends) tracks.push_back(std::move(t));
  return AnimClip{.name = std::move(name), .length = length, .loop = loop, .tracks = std::move(tracks)};
}

// The pose the swaying starts and ends in, where the other clips begin and end.
const Vec3 kRestBend{3, 0, 2};

// clang-format off
AnimClip EmergeClip() {
  return PoseClip("WormEmerge", 1.0f, false, {
      {0.00f, -kDepth, {0, 0, 0},  {0, 0, 8},    {0, 0, 0}},
      {0.55f, 0.25f,   {-4, 0, 0}, {-10, 0, -6}, {-20, 0, 0}},
      {0.80f, -0.05f,  {2, 0, 0},  {6, 0, 4},    {5, 0, 0}},
      {1.00f, 0,       {0, 0, 0},  kRestBend,    {0, 0, 0}}});
}
AnimClip IdleClip() {
  return PoseClip("WormIdle", 2.4f, true, {
      {0.0f, 0, {0, 0, 0},  kRestBend,   {0, 0, 0}},
      {0.6f, 0, {1, 0, -1}, {5, 0, -1},  {-6, 0, 0}},
      {1.2f, 0, {0, 0, -2}, {2, 0, -3},  {0, 0, 4}},
      {1.8f, 0, {-1, 0, 0}, {4, 0, 0},   {4, 0, 0}},
      {2.4f, 0, {0, 0, 0},  kRestBend,   {0, 0, 0}}});
}
// Rears back, then lunges down at the player: at the bottom the head is under a metre above the
// ground, two and a half units in front of the worm.
AnimClip StrikeClip() {
  AnimClip clip = PoseClip("WormStrike", 1.1f, false, {
      {0.00f, 0, {0, 0, 0},  kRestBend,     {0, 0, 0}},
      {0.35f, 0, {-6, 0, 0}, {-10, 0, 0},   {-25, 0, 0}},
      {0.55f, 0, {12, 0, 0}, {28, 0, 0},    {15, 0, 0}},
      {0.80f, 0, {11, 0, 0}, {27, 0, 0},    {10, 0, 0}},
      {1.10f, 0, {0, 0, 0},  kRestBend,     {0, 0, 0}}});
  clip.events = {{0.3f, "WormStrike"}};  // the hiss runs into the lunge
  return clip;
}
AnimClip FlinchClip() {
  return PoseClip("WormFlinch", 0.5f, false, {
      {0.00f, 0, {0, 0, 0},  kRestBend,    {0, 0, 0}},
      {0.12f, 0, {-5, 0, 3}, {-12, 0, 6},  {-25, 0, 10}},
      {0.50f, 0, {0, 0, 0},  kRestBend,    {0, 0, 0}}});
}
// Rears up, then falls over sideways and lies curled on the ground (the clip holds its end).
AnimClip DeathClip() {
  return PoseClip("WormDeath", 1.6f, false, {
      {0.0f, 0,     {0, 0, 0},   kRestBend,    {0, 0, 0}},
      {0.3f, 0.1f,  {-4, 0, 0},  {-15, 0, -5}, {-30, 0, 0}},
      {1.2f, -0.2f, {0, 0, 25},  {0, 0, 22},   {0, 0, 15}},
      {1.6f, -0.3f, {0, 0, 28},  {0, 0, 24},   {0, 0, 20}}});
}
// A last rear, then down into the hole.
AnimClip HideClip() {
  return PoseClip("WormHide", 1.2f, false, {
      {0.0f, 0,       {0, 0, 0},  kRestBend,   {0, 0, 0}},
      {0.3f, 0.15f,   {-3, 0, 0}, {-8, 0, 0},  {-20, 0, 0}},
      {1.2f, -kDepth, {0, 0, 0},  {0, 0, -6},  {0, 0, 0}}});
}
AnimClip UnderClip() {
  return PoseClip("WormUnder", 1.0f, true, {{0.0f, -kDepth, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}});
}
// clang-format on

const std::shared_ptr<const AnimControllerDef>& WormAnimation() {
  static const std::shared_ptr<const AnimControllerDef> def = [] {
    const std::string hide(worm_anim::kHide), attack(worm_anim::kAttack), damage(worm_anim::kDamage),
        death(worm_anim::kDeath), die = "Die";
    const std::string emerge(worm_anim::kEmergeState), sinking(worm_anim::kHideState),
        idle = "worm_idle", strike = "worm_strike", flinch = "worm_flinch", dying = "worm_death", under = "worm_under";
    using C = AnimCondition;
    std::vector<AnimTransitionDef> transitions;
    // The order is the priority. A hit shows its flinch before anything else, the killing one
    // too (the death follows from the flinch). Nothing leaves the sinking: its end is what puts
    // the body away, whatever happened meanwhile.
    auto deaths = [&](const std::string& from, float exitTime) {
      for (const std::string& trigger : {death, die})
        transitions.push_back({.from = from,
                               .to = dying,
                               .conditions = {C::Trigger(trigger)},
                               .hasExitTime = exitTime > 0,
                               .exitTime = exitTime,
                               .duration = 0.15f});
    };
    auto sink = [&](const std::string& from, bool atEnd) {
      transitions.push_back(
          {.from = from, .to = sinking, .conditions = {C::If(hide)}, .hasExitTime = atEnd, .duration = 0.2f});
    };
    auto flinchOn = [&](const std::string& from) {
      transitions.push_back({.from = from, .to = flinch, .conditions = {C::Trigger(damage)}, .duration = 0.06f});
    };

    deaths(emerge, 0);
    sink(emerge, false);
    transitions.push_back({.from = emerge, .to = idle, .hasExitTime = true, .exitTime = 1, .duration = 0.15f});

    flinchOn(idle);
    deaths(idle, 0);
    sink(idle, false);
    transitions.push_back({.from = idle, .to = strike, .conditions = {C::Trigger(attack)}, .duration = 0.15f});

    flinchOn(strike);
    deaths(strike, 0);
    transitions.push_back({.from = strike, .to = idle, .hasExitTime = true, .exitTime = 1, .duration = 0.2f});

    deaths(flinch, 0.4f);
    flinchOn(flinch);
    sink(flinch, true);
    transitions.push_back({.from = flinch, .to = idle, .hasExitTime = true, .exitTime = 1, .duration = 0.15f});

    transitions.push_back({.from = sinking, .to = under, .hasExitTime = true, .exitTime = 1, .duration = 0});

    return AnimControllerDef::Finalize({
        .name = "Worm",
        .parameters = {{hide, AnimParamType::Bool},
                       {attack, AnimParamType::Trigger},
                       {damage, AnimParamType::Trigger},
                       {death, AnimParamType::Trigger},
                       {die, AnimParamType::Trigger}},
        .clips = {EmergeClip(), IdleClip(), StrikeClip(), FlinchClip(), DeathClip(), HideClip(), UnderClip()},
        .layers = {{
            .name = "Base",
            .defaultState = emerge,
            .states = {{.name = emerge, .motion = "WormEmerge"},
                       {.name = idle, .motion = "WormIdle"},
                       {.name = strike, .motion = "WormStrike"},
                       {.name = flinch, .motion = "WormFlinch"},
                       {.name = dying, .motion = "WormDeath"},
                       {.name = sinking, .motion = "WormHide"},
                       {.name = under, .motion = "WormUnder"}},
            .transitions = std::move(transitions),
        }},
    });
  }();
  return def;
}

// The body under `root`: the segments in a chain (each bends the ones above it), the head with
// its contact damage, and the animation. Returns the body.
SceneObject& BuildBody(SceneObject& root) {
  SceneObject* body = root.scene().CreateObject("Worm", &root);
  static const std::vector<MeshPtr> segmentMeshes = [] {
    std::vector<MeshPtr> meshes;
    for (int i = 0; i < kSegments; ++i) meshes.push_back(SegmentMesh(i));
    return meshes;
  }();
  SceneObject* parent = body;
  std::vector<SceneObject*> segments;
  for (int i = 0; i < kSegments; ++i) {
    SceneObject* segment = Part(*parent, "Seg" + std::to_string(i), segmentMeshes[i]);
    if (i > 0) segment->SetLocalPosition(Vec3(0, kSegment, 0));
    segments.push_back(segment);
    parent = segment;
  }
  SceneObject* head = Part(*parent, "Head", HeadMesh());
  // The ball sits a little into the last segment's end, so the neck shows no gap in a bend.
  head->SetLocalPosition(Vec3(0, kSegment + kHeadRadius * 0.6f, 0));
  // The second point that hurts: the middle of the body's second segment, where a player who
  // walks into the worm touches it.
  SceneObject* spine = root.scene().CreateObject("Spine", segments[1]);
  spine->SetLocalPosition(Vec3(0, kSegment / 2, 0));
  head->AddComponent<WormHeadDamager>()->spine = spine;

  auto* anim = body->AddComponent<AnimController>(WormAnimation());
  anim->applyRootMotion = false;
  anim->AddStateHook("", std::make_unique<worm_animator_behaviour>());
  body->AddComponent<AudioSource>();
  body->AddComponent<WormStrikeVoice>();
  return *body;
}

// A burst of soil thrown up out of the hole, and a cloud of dust that drifts off.
SceneObject& BuildSpawnFX(SceneObject& root) {
  SceneObject* fx = root.scene().CreateObject("SpawnFX", &root);
  fx->SetLocalPosition(Vec3(0, 0.1f, 0));
  fx->SetLocalRotation(Quat::Euler(-90, 0, 0));  // the effects throw along their forward axis: up
  auto* soil = fx->AddComponent<ParticleEffect>();
  soil->duration = 0.6f;
  soil->burst = 90;
  soil->emissionRate = 60;
  soil->startLifetime = 1.4f;
  soil->startSpeed = 6.5f;
  soil->startSize = 0.3f;
  soil->color = look::kSoil;
  soil->spreadAngle = 35;
  soil->gravity = Vec3(0, -9.8f, 0);
  soil->maxParticles = 160;
  SceneObject* dustObject = root.scene().CreateObject("Dust", fx);
  auto* dust = dustObject->AddComponent<ParticleEffect>();
  dust->duration = 0.5f;
  dust->burst = 24;
  dust->emissionRate = 20;
  dust->startLifetime = 1.8f;
  dust->startSpeed = 1.6f;
  dust->startSize = 0.7f;
  dust->color = look::kDust;
  dust->spreadAngle = 80;
  dust->gravity = Vec3(0, 0.4f, 0);
  dust->maxParticles = 60;
  // Heard each time the effect shows: each time the worm comes out.
  auto* sound = fx->AddComponent<AudioSource>();
  sound->clip = WormBurstSound();
  sound->volume = 0.7f;
  sound->playOnAwake = true;
  fx->SetActive(false);  // made inactive, so a worm that is placed throws no soil and makes no sound
  return *fx;
}

void BuildWorm(SceneObject& root) {
  root.SetTag(kEnemyTag);
  root.AddComponent<CreatureKind>()->kind = creature_kinds::kWorm;
  auto* stats = root.AddComponent<EnemyStatsWorm>();
  stats->maxHealth = stats->currentHealth = 60;
  auto* sensor = root.AddComponent<EnemySampleWorm>();
  sensor->enemyName = "Worm";
  sensor->radius = 4.5f;    // the attack button lights within reach of a strike
  sensor->stopping = 1.3f;  // a walk up to it for a blow stops outside the body
  sensor->statsW = stats;
  auto* control = root.AddComponent<worm_control>();
  // Scene data: quick enough to keep its face to a player who circles it.
  control->RotationSpeed = 90;
  auto* loot = root.AddComponent<LootInventory>();
  loot->radius = 2.5f;  // the body lies across the hole: it is looted from beside it
  loot->stopping = 1.3f;
  if (ItemPtr crystal = MakeItem("Crystall", 2)) loot->items.push_back(crystal);
  loot->SetEnabled(false);  // the body becomes a container when it dies
  // What the stats play when the worm is hit and when it dies.
  root.AddComponent<AudioSource>();
  stats->hurtSound = CreatureHurtSound();
  stats->deathSound = CreatureDeathSound();

  Part(root, "Mound", MoundMesh());
  control->SpawnFX = &BuildSpawnFX(root);
  control->Worm = &BuildBody(root);
}

}  // namespace

TemplateId WormTemplate() {
  static const TemplateId id = TemplateRegistry::Register({"worm", BuildWorm});
  return id;
}

SceneObject* PlaceWorms(Scene& scene) {
  SceneObject* worms = scene.CreateObject("Worms");
  const TerrainLayout terrain;
  int number = 0;
  for (const auto& place : kWormPlaces) {
    const Vec3 at(place[0], TerrainHeight(terrain, place[0], place[1]), place[1]);
    if (SceneObject* worm = scene.Instantiate(WormTemplate(), at, Quat::Euler(0, at.x * 13, 0), worms))
      worm->name = "Worm " + std::to_string(++number);
  }
  return worms;
}

}  // namespace regolith
