/*
 * Places the bots in a scene: a circuit of beacons, the scout that starts inside it, and a firing
 * range where two armed bots face a target board. BuildBots is the way in, and it sets the beacons
 * down before the scout and the range. Positions are written with a height of 0 and pass through
 * OnGround, which supplies the terrain's height. The armed bots share one model and animation;
 * BuildFiringRange then gives each its own animator, filled with walking goals, sounds and effect
 * templates. DumpBots reads the scouts' state back as JSON.
 */
#include "content/bot_placement.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/bot_model.h"
#include "content/item_catalogue.h"
#include "content/mesh_builder.h"
#include "content/sounds.h"
#include "content/terrain.h"
#include "core/animation/anim_controller.h"
#include "core/audio/audio_source.h"
#include "core/math/mathf.h"
#include "core/navigation/nav_agent.h"
#include "core/navigation/nav_mesh_obstacle.h"
#include "core/physics/box_collider.h"
#include "core/render/material.h"
#include "core/render/mesh_renderer.h"
#include "core/render/particle_effect.h"
#include "creatures/bot_animators.h"
#include "creatures/bot_controller.h"
#include "creatures/projectiles.h"
#include "items/invent.h"
#include "player/interactable.h"
#include "presentation/effects.h"

namespace regolith {

namespace {

// The scout starts in view of where the player wakes, facing away from its first waypoint, so the
// first thing seen is the bot turning round and driving off.
const Vec3 kScoutStart{1, 0, -28.6f};
// The firing range, beside where the player wakes (in view from the start): where the armed
// bots stand, walk to, and the board they shoot at, toward the circuit's south-west corner.
const Vec3 kRangeBotStart{4.6f, 0, -31.9f};
const Vec3 kRangeBotWalkTo{4.6f, 0, -34.2f};
const Vec3 kRange1BotStart{3.6f, 0, -29.6f};
// The second armed bot has two goals, handed to its animator as target and target2.
const Vec3 kRange1BotWalkTo{2.8f, 0, -30.3f};
const Vec3 kRange1BotWalkOn{2.2f, 0, -31.3f};
// Lies 6.1 m from kRangeBotStart along x and 0.6 m along z. BuildTarget works out the board's
// facing from these two points, so moving either one turns the board.
const Vec3 kRangeTarget{-1.5f, 0, -32.5f};

// Ignores the height of the point passed in. The height comes from a default TerrainLayout, so
// ground laid out with other values would leave things floating or sunk.
Vec3 OnGround(const Vec3& p) { return Vec3(p.x, TerrainHeight(TerrainLayout{}, p.x, p.z), p.z); }

const Color kArmour(0.42f, 0.47f, 0.52f, 1);
const Color kArmourDark(0.20f, 0.22f, 0.25f, 1);
const Color kVisor(1.0f, 0.45f, 0.2f, 1);
const Color kBeaconPost(0.25f, 0.27f, 0.30f, 1);
const Color kBeaconLight(0.35f, 0.85f, 1.0f, 1);
const Color kBoard(0.85f, 0.82f, 0.74f, 1);
const Color kBoardRing(0.75f, 0.18f, 0.12f, 1);
const Color kShotColour(1.0f, 0.78f, 0.35f, 1);

const MaterialPtr& Solid() {
  static MaterialPtr m = Material::Create("BotsSolid", Color::white());
  return m;
}
// Lit from inside: beacons, flashes, bullets and their trails.
MaterialPtr Glowing(const char* name, const Color& colour) {
  // Each call creates a new material, so callers keep the result in a static and their instances
  // share it.
  MaterialPtr m = Material::Create(name, colour);
  m->EnableKeyword("_EMISSION");
  m->emissionColor = colour;
  return m;
}

SceneObject* Part(SceneObject& parent, const char* name, const MeshPtr& mesh, const MaterialPtr& material,
                  const Vec3& at = Vec3::zero()) {
  return ModelPart(parent, name, at, mesh, material);
}

// --- the circuit's beacons

void BuildWaypoint(SceneObject& parent, int number, const Vec3& at) {
  // Built at the first beacon and shared by the rest.
  static const MeshPtr post = MeshBuilder()
                                  .Cylinder(Vec3(0, 0.03f, 0), 0.22f, 0.06f, kBeaconPost, 12)
                                  .Cylinder(Vec3(0, 0.35f, 0), 0.04f, 0.6f, kBeaconPost, 8)
                                  .Build("BeaconPost");
  static const MeshPtr light =
      MeshBuilder().Add(*Mesh::Sphere(0.08f, 8, 12), Vec3::zero(), kBeaconLight).Build("BeaconLight");
  static const MaterialPtr glow = Glowing("BeaconGlow", kBeaconLight);
  SceneObject* o = parent.scene().CreateObject("Waypoint" + std::to_string(number), &parent);
  o->SetTag(kBotDestinationsTag);
  o->SetPosition(OnGround(at));
  Part(*o, "Post", post, Solid());
  // The post ends at 0.65 and the ball, of radius 0.08 about 0.7, starts at 0.62, so it sits
  // slightly sunk on the post with no gap.
  Part(*o, "Light", light, glow, Vec3(0, 0.7f, 0));
}

// --- the armed bots' model and walk
//
// "Model" > "Body" (the torso on the hips, 0.9 up) > "GunL", "GunR" (each with its "Muzzle" at the
// barrel's end), and "Model" > "LegL", "LegR" (from the hips). A muzzle's -x axis points along its
// barrel, the way a BotBullet flies.

MeshPtr TorsoMesh() {
  // The origin is the hip line, with the main box from 0.02 to 0.48 above it. The visor reaches
  // 0.23 forward against the box's 0.22, so it stands out from the front.
  static MeshPtr m = MeshBuilder()
                         .Box(Vec3(0, 0.25f, 0), Vec3(0.62f, 0.46f, 0.44f), kArmour)
                         .Box(Vec3(0, 0.44f, 0.2f), Vec3(0.38f, 0.1f, 0.06f), kVisor)
                         .Box(Vec3(0, 0.02f, 0), Vec3(0.5f, 0.08f, 0.36f), kArmourDark)
                         .Build("ArmedBotTorso");
  return m;
}
MeshPtr GunMesh() {
  // The quarter turn about x lays the barrel along z. It starts at 0.17, inside the housing that
  // ends at 0.20, and reaches 0.59.
  static MeshPtr m = MeshBuilder()
                         .Box(Vec3(0, 0, 0.05f), Vec3(0.14f, 0.16f, 0.3f), kArmourDark)
                         .Cylinder(Vec3(0, 0, 0.38f), 0.035f, 0.42f, kArmourDark, 8, Quat::Euler(90, 0, 0))
                         .Build("ArmedBotGun");
  return m;
}
MeshPtr LegMesh() {
  // The pivot is at the hip, so the leg is built downward. The foot's underside is at -0.90, the
  // same length as kHipHeight; change one and the feet leave the ground or sink into it.
  static MeshPtr m = MeshBuilder()
                         .Box(Vec3(0, -0.45f, 0), Vec3(0.14f, 0.86f, 0.16f), kArmourDark)
                         .Box(Vec3(0, -0.86f, 0.06f), Vec3(0.2f, 0.08f, 0.32f), kArmour)
                         .Build("ArmedBotLeg");
  return m;
}

// Also the rest height in Step's body keys, so the clips and the model agree.
constexpr float kHipHeight = 0.9f;
// Follows from GunMesh: the barrel's centre at 0.38 plus half its length of 0.42 gives 0.59. A
// longer barrel needs this changed too.
constexpr float kGunForward = 0.59f;  // the barrel's end ahead of the gun's pivot

void BuildArmedBotModel(SceneObject& root) {
  SceneObject* model = root.scene().CreateObject("Model", &root);
  SceneObject* body = Part(*model, "Body", TorsoMesh(), Solid(), Vec3(0, kHipHeight, 0));
  for (const auto& [name, x] : {std::pair{"GunL", -0.4f}, std::pair{"GunR", 0.4f}}) {
    SceneObject* gun = Part(*body, name, GunMesh(), Solid(), Vec3(x, 0.25f, 0));
    // Has no mesh: it only marks a position and a direction.
    SceneObject* muzzle = Part(*gun, "Muzzle", nullptr, nullptr, Vec3(0, 0, kGunForward));
    // A yaw of 90 degrees carries the local +x axis to the gun's -z, and so -x to its +z, where
    // the barrel points.
    muzzle->SetLocalRotation(Quat::Euler(0, 90, 0));
  }
  Part(*model, "LegL", LegMesh(), Solid(), Vec3(-0.18f, kHipHeight, 0));
  Part(*model, "LegR", LegMesh(), Solid(), Vec3(0.18f, kHipHeight, 0));
}

// A step cycle: the legs swing against each other about `axis` (x: forward and back, z: to the
// side), a foot lands at each half.
AnimClip Step(const char* name, const Vec3& axis, float swing) {
  // The swing at the start of the cycle. With axis x and 25, the left leg begins at 25 degrees and
  // the right at -25, and they have changed places at 0.4 s. A negative swing, as in the backward
  // walk, starts with the other leg.
  const Vec3 a = axis * swing;
  // The body's rotation list is empty and its second list holds positions. Those replace the
  // part's local position, so each includes kHipHeight; a bare 0.04 would drop the torso to the
  // ground. The body is highest at 0.2 s and 0.6 s, when the legs pass each other upright, and
  // lowest as a foot lands.
  return {.name = name,
          .length = 0.8f,
          .loop = true,
          .events = {{0.0f, "_AudioStep"}, {0.4f, "_AudioStep"}},
          .tracks = {{"Model/LegL", {{0, a}, {0.4f, a * -1}, {0.8f, a}}},
                     {"Model/LegR", {{0, a * -1}, {0.4f, a}, {0.8f, a * -1}}},
                     {"Model/Body",
                      {},
                      {{0, {0, kHipHeight, 0}},
                       {0.2f, {0, kHipHeight + 0.04f, 0}},
                       {0.4f, {0, kHipHeight, 0}},
                       {0.6f, {0, kHipHeight + 0.04f, 0}},
                       {0.8f, {0, kHipHeight, 0}}}}}};
}

const std::shared_ptr<const AnimControllerDef>& ArmedBotAnimation() {
  static const std::shared_ptr<const AnimControllerDef> def = [] {
    // The blend is by the size of the angle between facing and walking, from 0 to 180. At 45 the
    // forward and side steps mix in equal parts. The sideways swing is symmetrical, so one clip
    // can serve both sides.
    AnimBlendTree walk{.type = AnimBlendType::Simple1D,
                       .parameter = "Angle",
                       .children = {{.clip = "WalkForward", .threshold = 0},
                                    {.clip = "WalkSide", .threshold = 90},
                                    {.clip = "WalkBack", .threshold = 180}}};
    AnimClip idle{.name = "Idle",
                  .length = 3,
                  .loop = true,
                  .tracks = {{"Model/Body", {{0, {0, 0, 0}}, {1.5f, {2, 0, 0}}, {3, {0, 0, 0}}}}}};
    // One bool moves the bot between its two states, while the angle only shapes the walk. The
    // children above name their clips by string, so they must match the names given to Step.
    return AnimControllerDef::Finalize({
        .name = "ArmedBot",
        .parameters = {{"isMoved", AnimParamType::Bool}, {"Angle", AnimParamType::Float}},
        .clips = {idle, Step("WalkForward", Vec3(1, 0, 0), 25), Step("WalkSide", Vec3(0, 0, 1), 12),
                  Step("WalkBack", Vec3(1, 0, 0), -20)},
        .layers = {{
            .name = "Base",
            .defaultState = "Idle",
            .states = {{.name = "Idle", .motion = "Idle"}, {.name = "Walk", .motion = walk}},
            .transitions =
                {{.from = "Idle", .to = "Walk", .conditions = {AnimCondition::If("isMoved")}, .duration = 0.2f},
                 {.from = "Walk", .to = "Idle", .conditions = {AnimCondition::IfNot("isMoved")}, .duration = 0.2f}},
        }},
    });
  }();
  return def;
}

// --- the shots' effects

const AudioClipPtr& ShotSound(float pitch) {
  // There are just two clips, one for pitches below 1 and one for the rest, and the first pitch
  // asked for on each side fixes its sound. After 0.9, a call with 0.8 gets the 0.9 clip back; a
  // third sound needs a slot of its own.
  static AudioClipPtr low, high;
  AudioClipPtr& clip = pitch < 1 ? low : high;
  if (!clip) {
    // A fixed seed for each clip makes its noise the same on every run, and the two clips differ
    // from each other.
    SoundNoise source(pitch < 1 ? 12345u : 67890u);
    // The noise source is captured by copy because the local one is gone after this block, and the
    // lambda is mutable because each sample advances it.
    clip = AudioClip::Synth("BotShot", 0.22f, [source, pitch](float t) mutable {
      const float noise = source.Next();
      const float thump = std::sin(2 * Mathf::kPI * 110 * pitch * t) * std::exp(-t * 25);
      return 0.45f * std::exp(-t * 18) * (0.6f * noise + thump);
    });
  }
  return clip;
}
// A metal foot on the ground; the two feet sound a little apart.
const AudioClipPtr& MechStepSound(int foot) {
  // The phase is quadratic in t, so the pitch falls twice as fast as the factor suggests: the
  // first step drops from 180 Hz to 60 Hz over its 0.1 s, the second from 150 Hz to 50 Hz.
  static const AudioClipPtr clips[2] = {
      AudioClip::Synth(
          "MechStep", 0.1f,
          [](float t) { return 0.4f * std::exp(-t * 45) * std::sin(2 * Mathf::kPI * (180 - 600 * t) * t); }),
      AudioClip::Synth("MechStep", 0.1f, [](float t) {
        return 0.4f * std::exp(-t * 45) * std::sin(2 * Mathf::kPI * (150 - 500 * t) * t);
      })};
  // Takes the lowest bit, so any foot number stays within the two clips: 0 and 2 give the first, 1
  // and 3 the second.
  return clips[foot & 1];
}

TemplateId MuzzleFlashTemplate() {
  static const TemplateId id =
      TemplateRegistry::Register({"bot muzzle flash", [](SceneObject& root) {
                                    // The inner statics are made when the first flash is built,
                                    // not at registration, and later flashes reuse them.
                                    static const MeshPtr mesh =
                                        MeshBuilder()
                                            .Add(*Mesh::Sphere(0.09f, 6, 8), Vec3::zero(), kShotColour)
                                            .Box(Vec3::zero(), Vec3(0.34f, 0.05f, 0.05f), kShotColour)
                                            .Box(Vec3::zero(), Vec3(0.05f, 0.24f, 0.05f), kShotColour)
                                            .Build("MuzzleFlash");
                                    static const MaterialPtr glow = Glowing("MuzzleFlash", kShotColour);
                                    root.AddComponent<MeshRenderer>(mesh, glow);
                                    root.AddComponent<TimedObjectDestroyer>()->lifeTime = 0.06f;
                                  }});
  return id;
}
// A streak behind the bullet (along its +x, as it flies along -x).
TemplateId TrailTemplate() {
  static const TemplateId id = TemplateRegistry::Register(
      {"bot bullet trail", [](SceneObject& root) {
         // Centred at 0.45 and 0.9 long, the streak begins at the object's origin and stretches
         // back along +x.
         static const MeshPtr mesh =
             MeshBuilder().Box(Vec3(0.45f, 0, 0), Vec3(0.9f, 0.025f, 0.025f), kShotColour).Build("BulletTrail");
         static const MaterialPtr glow = Glowing("BulletTrail", Color(1.0f, 0.6f, 0.25f, 1));
         // The template holds only a renderer, so moving the trail and ending it fall to the code
         // that spawns it.
         root.AddComponent<MeshRenderer>(mesh, glow);
       }});
  return id;
}
TemplateId BulletTemplate() {
  static const TemplateId id = TemplateRegistry::Register(
      {"bot bullet", [](SceneObject& root) {
         // The long side lies along x, in line with the flight.
         static const MeshPtr mesh =
             MeshBuilder().Box(Vec3::zero(), Vec3(0.16f, 0.06f, 0.06f), kShotColour).Build("BotBullet");
         static const MaterialPtr glow = Glowing("BotBullet", kShotColour);
         root.AddComponent<MeshRenderer>(mesh, glow);
         root.AddComponent<BotBullet>();
       }});
  return id;
}
// Sparks and dust that fly up where a shot lands.
TemplateId ImpactTemplate() {
  static const TemplateId id = TemplateRegistry::Register({"bot shot impact", [](SceneObject& root) {
                                                             auto* sparks = root.AddComponent<ParticleEffect>();
                                                             sparks->duration = 0.1f;
                                                             // With the emission rate at 0, these 14 particles
                                                             // are the whole effect and leave in one burst.
                                                             sparks->burst = 14;
                                                             sparks->emissionRate = 0;
                                                             sparks->startLifetime = 0.45f;
                                                             sparks->startSpeed = 3.5f;
                                                             sparks->startSize = 0.07f;
                                                             sparks->spreadAngle = 70;
                                                             sparks->gravity = Vec3(0, -9, 0);
                                                             sparks->color = kShotColour;
                                                             // Must outlast the sparks: 0.1 s of emission plus
                                                             // 0.45 s of life is 0.55 s, just under this 0.6.
                                                             root.AddComponent<DestroyParticle>()->lifeTime = 0.6f;
                                                           }});
  return id;
}

// Makes what both armed bots have in common and returns the object without its animator, which the
// caller adds. The model is complete on return, so the caller can look up the muzzles at once.
SceneObject* BuildArmedBot(Scene& scene, SceneObject& parent, const char* name, const Vec3& at) {
  SceneObject* o = scene.CreateObject(name, &parent);
  o->SetPosition(OnGround(at));
  BuildArmedBotModel(*o);
  auto* agent = o->AddComponent<NavAgent>();
  agent->radius = 0.4f;
  agent->height = 1.6f;
  agent->speed = 1.2f;
  agent->acceleration = 3;
  agent->stoppingDistance = 0.1f;
  // The step clips carry no root motion; moving the bot is the agent's work.
  o->AddComponent<AnimController>(ArmedBotAnimation())->applyRootMotion = false;
  o->AddComponent<AudioSource>();
  return o;
}

SceneObject* BuildTarget(Scene& scene, SceneObject& parent) {
  // The discs lie at -0.035, -0.04 and -0.045, each 0.005 further out than the one before, so
  // every smaller disc shows in front of the larger one. The board's own face is at -0.03.
  static const MeshPtr board = MeshBuilder()
                                   .Box(Vec3(-0.55f, 0.9f, 0), Vec3(0.08f, 1.8f, 0.08f), kBeaconPost)
                                   .Box(Vec3(0.55f, 0.9f, 0), Vec3(0.08f, 1.8f, 0.08f), kBeaconPost)
                                   .Box(Vec3(0, 1.1f, 0), Vec3(1.2f, 1.2f, 0.06f), kBoard)
                                   .Cylinder(Vec3(0, 1.1f, -0.035f), 0.4f, 0.01f, kBoardRing, 24, Quat::Euler(90, 0, 0))
                                   .Cylinder(Vec3(0, 1.1f, -0.04f), 0.25f, 0.01f, kBoard, 24, Quat::Euler(90, 0, 0))
                                   .Cylinder(Vec3(0, 1.1f, -0.045f), 0.1f, 0.01f, kBoardRing, 24, Quat::Euler(90, 0, 0))
                                   .Build("TargetBoard");
  SceneObject* o = scene.CreateObject("Target", &parent);
  o->SetPosition(OnGround(kRangeTarget));
  // Its face (toward -z) looks at the armed bots.
  const Vec3 toBots = kRangeBotStart - kRangeTarget;
  // LookRotation aims +z along its argument, while the painted face is on -z, so the direction to
  // the bots is negated: (6.1, 0, 0.6) becomes (-6.1, 0, -0.6). Leaving out the height keeps the
  // board upright.
  o->SetRotation(Quat::LookRotation(Vec3(-toBots.x, 0, -toBots.z)));
  Part(*o, "Board", board, Solid());
  // Reaches from the ground to 1.8 and is deeper than the thin board. The obstacle below covers
  // the same space, so change the two together.
  o->AddComponent<BoxCollider>(Vec3(1.3f, 1.8f, 0.3f))->SetCenter(Vec3(0, 0.9f, 0));
  auto* obstacle = o->AddComponent<NavMeshObstacle>();
  obstacle->center = Vec3(0, 0.9f, 0);
  obstacle->size = Vec3(1.3f, 1.8f, 0.3f);
  return o;
}

void BuildFiringRange(Scene& scene) {
  SceneObject* range = scene.CreateObject("FiringRange");
  // Built first because both animators are given the target, and the second bot is turned by its
  // position.
  SceneObject* target = BuildTarget(scene, *range);

  SceneObject* a = BuildArmedBot(scene, *range, "ArmedBot", kRangeBotStart);
  auto* animator = a->AddComponent<BotAnimator>();
  animator->target = OnGround(kRangeBotWalkTo);
  animator->targetShoot = target;
  animator->steps = {MechStepSound(0), MechStepSound(1)};
  animator->shots = {ShotSound(0.9f), ShotSound(1.2f)};
  // The flash stands at index 3, with empty ids in places 0 to 2; removing one would shift it.
  animator->muzzles = {TemplateId{}, TemplateId{}, TemplateId{}, MuzzleFlashTemplate()};
  animator->trails = {TrailTemplate()};
  animator->impacts = {ImpactTemplate()};
  // These paths repeat the part names from BuildArmedBotModel, left gun first, and have to follow
  // any renaming there.
  animator->muzzleTransform = {a->FindChild("Model/Body/GunL/Muzzle"), a->FindChild("Model/Body/GunR/Muzzle")};
  animator->bulletTemplate = BulletTemplate();

  SceneObject* b = BuildArmedBot(scene, *range, "ArmedBot1", kRange1BotStart);
  auto* animator1 = b->AddComponent<BotAnimator1>();
  animator1->target = OnGround(kRange1BotWalkTo);
  animator1->target2 = OnGround(kRange1BotWalkOn);
  animator1->targetShoot = target;
  animator1->steps = {MechStepSound(0), MechStepSound(1)};
  animator1->shots = ShotSound(1.2f);
  animator1->muzzles = MuzzleFlashTemplate();
  animator1->impacts = ImpactTemplate();
  animator1->muzzleTransform = {b->FindChild("Model/Body/GunL/Muzzle"), b->FindChild("Model/Body/GunR/Muzzle")};
  // It faces the target from the start, before H wakes it.
  const Vec3 look = target->position() - b->position();
  // Only the horizontal direction is used, so a height difference between bot and board does not
  // tilt the bot.
  b->SetRotation(Quat::LookRotation(Vec3(look.x, 0, look.z)));
}

}  // namespace

// The corners of a rectangle 24 m by 31 m, listed in order around its edge. A corner's index
// becomes the number in its beacon's name, "Waypoint0" to "Waypoint3", so reordering the list
// renames the beacons.
const std::vector<Vec3>& BotCircuit() {
  static const std::vector<Vec3> circuit = {{-5, 0, -36}, {19, 0, -36}, {19, 0, -5}, {-5, 0, -5}};
  return circuit;
}

void BuildBots(Scene& scene) {
  SceneObject* circuit = scene.CreateObject("BotCircuit");
  for (size_t i = 0; i < BotCircuit().size(); ++i) BuildWaypoint(*circuit, static_cast<int>(i), BotCircuit()[i]);

  // A yaw of 90 degrees faces +x, while the first corner lies 6 m toward -x and 7.4 m toward -z,
  // so the scout starts with its back to it.
  SceneObject* scout = scene.Instantiate(BotTemplate(), OnGround(kScoutStart), Quat::Euler(0, 90, 0));
  scout->name = "ScoutBot";
  // Replaces the item BuildBot has already set, for this scout alone; other bots from the template
  // keep theirs.
  scout->GetComponent<BotController>()->foundItem = MakeItem("Metall", 1);

  BuildFiringRange(scene);
}

nlohmann::ordered_json DumpBots(const Scene& scene) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const BotController* bot : scene.FindObjectsOfType<BotController>()) {
    const Vec3 p = bot->transform().position();
    int units = 0;
    // Counts units and not slots: stacks of 3 and 2 give 5, and empty slots are skipped. A bot
    // without a loot component or an inventory reports 0.
    if (const auto* loot = bot->GetComponent<LootInventory>(); loot && loot->invent)
      for (const ItemPtr& item : loot->invent->items)
        if (item) units += item->countInSlot;
    list.push_back({{"name", bot->gameObject().name},
                    {"position", {p.x, p.y, p.z}},
                    {"state", ToString(bot->state())},
                    {"waypoint", bot->currentWaypoint()},
                    {"nearPlayer", bot->nearPlayer},
                    {"lootItems", units}});
  }
  return list;
}

}  // namespace regolith
