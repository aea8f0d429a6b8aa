#include "content/turret_models.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "content/mesh_builder.h"
#include "content/palette.h"
#include "content/sounds.h"
#include "core/audio/audio_source.h"
#include "core/math/mathf.h"
#include "core/navigation/nav_mesh_obstacle.h"
#include "core/physics/box_collider.h"
#include "core/render/material.h"
#include "core/render/mesh_renderer.h"
#include "core/render/particle_effect.h"
#include "creatures/projectiles.h"
#include "creatures/showcase_turrets.h"
#include "creatures/turret.h"
#include "presentation/effects.h"

namespace regolith {

namespace {

// --- where they stand (world x, z on the flat ground; turns in degrees about the vertical)

struct Place {
  float x, z, turn;
};
// The digger's site (10, 14) has a guard on either side, facing away from it.
const Place kDiggerGuards[] = {{4.5f, 10, 200}, {15.5f, 18, 20}};
// The showcase turrets stand on the player's left as it wakes (6.75, -29; the camera looks
// toward -x), clear of the home's plot, and fire across the view at their targets further out:
// the first straight at a board, the second lobbing its shells over 25 m or more toward a wreck.
const Place kShowcase = {1.8f, -29.7f, 150};
const Place kShowcaseTarget = {-4.9f, -42, 30};
const Place kShowcase2 = {3.6f, -35.6f, 150};
const Place kShowcaseTarget2 = {-16, -55.5f, -30};

namespace look {
const Color kBarrel{0.22f, 0.23f, 0.26f, 1};
const Color kPlate{0.70f, 0.30f, 0.18f, 1};
const Color kBoard{0.88f, 0.86f, 0.80f, 1};
const Color kFlash{1.0f, 0.85f, 0.45f, 1};
const Color kTrail{1.0f, 0.60f, 0.25f, 0.8f};
const Color kBurst{1.0f, 0.55f, 0.20f, 1};
const Color kDust{0.62f, 0.45f, 0.33f, 0.9f};
}  // namespace look

// --- sounds (synthesised once from repeatable noise)

// The defence turret's shot: a short dry crack (it fires twenty a second).
const AudioClipPtr& TurretShotSound() {
  static const AudioClipPtr clip = [] {
    SoundNoise noise(362436069u);
    return AudioClip::Synth("TurretShot", 0.05f, [noise](float t) mutable {
      return 0.45f * std::exp(-t * 90) * (noise.Next() * 0.7f + 0.3f * std::sin(2 * Mathf::kPI * 900 * t));
    });
  }();
  return clip;
}

// A showcase turret's shot: a crack over a low thump.
const AudioClipPtr& CannonShotSound() {
  static const AudioClipPtr clip = [] {
    SoundNoise noise(362436069u);
    float low = 0;
    return AudioClip::Synth("CannonShot", 0.3f, [noise, low](float t) mutable {
      low += (noise.Next() - low) * 0.2f;
      const float thump = std::sin(2 * Mathf::kPI * (90 - 120 * t) * t) * std::exp(-t * 14);
      return 0.6f * (low * std::exp(-t * 30) * 1.5f + thump * 0.8f);
    });
  }();
  return clip;
}

// The hum of a head turning: a servo's whine, repeated while it turns.
const AudioClipPtr& ServoSound() {
  static const AudioClipPtr clip = AudioClip::Synth("TurretServo", 0.4f, [](float t) {
    const float envelope = std::sin(Mathf::kPI * Mathf::Clamp01(t / 0.4f));
    const float whine = std::sin(2 * Mathf::kPI * 320 * t) + 0.4f * std::sin(2 * Mathf::kPI * 640 * t);
    return 0.12f * envelope * whine * (0.8f + 0.2f * std::sin(2 * Mathf::kPI * 30 * t));
  });
  return clip;
}

// A projectile bursting on the ground.
const AudioClipPtr& BurstSound() {
  static const AudioClipPtr clip = [] {
    SoundNoise noise(362436069u);
    float low = 0;
    return AudioClip::Synth("ShellBurst", 0.5f, [noise, low](float t) mutable {
      low += (noise.Next() - low) * 0.06f;
      return 0.9f * std::exp(-t * 8) * low * 2.5f;
    });
  }();
  return clip;
}

// --- materials and meshes

const MaterialPtr& SolidMaterial() {
  static MaterialPtr m = Material::Create("TurretSolid", Color::white());
  return m;
}
const MaterialPtr& GlowMaterial() {
  static MaterialPtr m = [] {
    MaterialPtr g = Material::Create("TurretGlow", look::kFlash);
    g->EnableKeyword("_EMISSION");
    g->emissionColor = look::kFlash;
    return g;
  }();
  return m;
}

void Draw(SceneObject& o, const MeshPtr& mesh, const MaterialPtr& material = SolidMaterial()) {
  o.AddComponent<MeshRenderer>(mesh, material);
}

SceneObject* Part(SceneObject& parent, const char* name, const Vec3& at, const MeshPtr& mesh = nullptr) {
  SceneObject* o = ModelPart(parent, name, at, mesh, SolidMaterial());
  o->layer = parent.layer;
  return o;
}

// A turret's foot: it blocks the player and the creatures' paths as a solid box does.
void Footing(SceneObject& root, float width, float height) {
  auto* c = root.AddComponent<BoxCollider>(Vec3(width, height, width));
  c->SetCenter(Vec3(0, height / 2, 0));
  auto* obstacle = root.AddComponent<NavMeshObstacle>();
  obstacle->center = Vec3(0, height / 2, 0);
  obstacle->size = Vec3(width, height, width);
}

const MeshPtr& GuardBaseMesh() {
  static const MeshPtr m = MeshBuilder()
                               .Cylinder(Vec3(0, 0.2f, 0), 0.75f, 0.4f, palette::kTurretBase, 16)
                               .Cylinder(Vec3(0, 0.9f, 0), 0.25f, 1.1f, palette::kTurretBase, 10)
                               .Build("GuardTurretBase");
  return m;
}
// Forward (+z) is the barrel.
const MeshPtr& GuardHeadMesh() {
  static const MeshPtr m = MeshBuilder()
                               .Box(Vec3(0, 0, 0), Vec3(0.9f, 0.55f, 0.9f), palette::kTurretHead)
                               .Cylinder(Vec3(0, 0.02f, 0.85f), 0.09f, 0.9f, look::kBarrel, 8, Quat::Euler(90, 0, 0))
                               .Box(Vec3(0, 0.34f, -0.2f), Vec3(0.25f, 0.14f, 0.25f), palette::kLamp)
                               .Build("GuardTurretHead");
  return m;
}

const MeshPtr& ShowcaseBaseMesh() {
  static const MeshPtr m = MeshBuilder()
                               .Cylinder(Vec3(0, 0.25f, 0), 1.1f, 0.5f, palette::kTurretBase, 20)
                               .Cylinder(Vec3(0, 0.8f, 0), 0.5f, 0.7f, palette::kTurretBase, 14)
                               .Box(Vec3(0, 1.2f, 0), Vec3(1.2f, 0.2f, 1.2f), palette::kTrim)
                               .Build("ShowcaseBase");
  return m;
}
// Built facing +z and turned a quarter about y, so its twin barrels lie along +x (the axis the
// controller aims).
const MeshPtr& ShowcaseHeadMesh() {
  static const MeshPtr m = [] {
    const Quat turn = Quat::Euler(0, 90, 0);
    const Quat barrel = turn * Quat::Euler(90, 0, 0);
    return MeshBuilder()
        .Box(Vec3(0, 0, 0), Vec3(1.3f, 0.8f, 1.4f), palette::kTurretHead, turn)
        .Box(turn * Vec3(0, 0.48f, -0.3f), Vec3(0.5f, 0.2f, 0.5f), palette::kLamp, turn)
        .Cylinder(turn * Vec3(0.3f, 0, 1.35f), 0.12f, 1.4f, look::kBarrel, 10, barrel)
        .Cylinder(turn * Vec3(-0.3f, 0, 1.35f), 0.12f, 1.4f, look::kBarrel, 10, barrel)
        .Build("ShowcaseHead");
  }();
  return m;
}
constexpr float kShowcaseBarrelEnd = 2.05f;  // along the head's +x

// The mortar's housing and barrel holder are built upright (forward +z, up +y) and turned a
// quarter about x, so what points forward points along their local -y (the axis the controller
// aims) and their top along +z.
const Quat& Upright() {
  static const Quat q = Quat::Euler(90, 0, 0);
  return q;
}
const MeshPtr& MortarHeadMesh() {
  static const MeshPtr m =
      MeshBuilder()
          .Box(Vec3(0, 0, 0), Vec3(1.6f, 0.7f, 1.8f), palette::kTurretHead, Upright())
          .Box(Upright() * Vec3(0.95f, 0.55f, 0), Vec3(0.2f, 0.6f, 0.8f), palette::kTrim, Upright())
          .Box(Upright() * Vec3(-0.95f, 0.55f, 0), Vec3(0.2f, 0.6f, 0.8f), palette::kTrim, Upright())
          .Box(Upright() * Vec3(0, 0.4f, -0.7f), Vec3(0.4f, 0.2f, 0.3f), palette::kLamp, Upright())
          .Build("MortarHead");
  return m;
}
const MeshPtr& MortarHolderMesh() {
  static const MeshPtr m = [] {
    const Quat barrel = Upright() * Quat::Euler(90, 0, 0);
    return MeshBuilder()
        .Box(Vec3(0, 0, 0), Vec3(1.5f, 0.5f, 0.6f), palette::kTrim, Upright())
        .Cylinder(Upright() * Vec3(0.32f, 0, 0.9f), 0.17f, 1.5f, look::kBarrel, 10, barrel)
        .Cylinder(Upright() * Vec3(-0.32f, 0, 0.9f), 0.17f, 1.5f, look::kBarrel, 10, barrel)
        .Build("MortarHolder");
  }();
  return m;
}
constexpr float kMortarBarrelEnd = 1.65f;  // along the holder's -y

const MeshPtr& TargetBoardMesh() {
  static const MeshPtr m = MeshBuilder()
                               .Box(Vec3(-0.6f, 0.8f, 0), Vec3(0.12f, 1.6f, 0.12f), look::kBarrel)
                               .Box(Vec3(0.6f, 0.8f, 0), Vec3(0.12f, 1.6f, 0.12f), look::kBarrel)
                               .Box(Vec3(0, 1.3f, 0), Vec3(1.4f, 1.2f, 0.08f), look::kBoard)
                               .Cylinder(Vec3(0, 1.3f, -0.05f), 0.4f, 0.04f, look::kPlate, 16, Quat::Euler(90, 0, 0))
                               .Build("TargetBoard");
  return m;
}
const MeshPtr& WreckMesh() {
  static const MeshPtr m =
      MeshBuilder()
          .Box(Vec3(0, 0.5f, 0), Vec3(2.6f, 1.0f, 1.6f), palette::kRoof, Quat::Euler(0, 0, 8))
          .Box(Vec3(0.4f, 1.2f, 0.1f), Vec3(1.2f, 0.6f, 1.2f), palette::kTrim, Quat::Euler(0, 20, -12))
          .Cylinder(Vec3(-1.2f, 0.4f, 0.9f), 0.4f, 0.3f, look::kBarrel, 10, Quat::Euler(90, 0, 0))
          .Build("Wreck");
  return m;
}
const MeshPtr& BulletMesh() {  // along x, the way a TurretBullet flies
  static const MeshPtr m = MeshBuilder().Box(Vec3(0, 0, 0), Vec3(0.9f, 0.14f, 0.14f), look::kFlash).Build("Bullet");
  return m;
}
const MeshPtr& ShellMesh() {  // along z, the way a TurretBullet2 flies
  static const MeshPtr m = MeshBuilder().Box(Vec3(0, 0, 0), Vec3(0.25f, 0.25f, 0.6f), look::kFlash).Build("Shell");
  return m;
}

// --- effect and projectile templates

// A particle effect that removes its object once it has run.
ParticleEffect* Burst(SceneObject& o, int count, float speed, float lifetime, float size, const Color& color,
                      float spread) {
  auto* fx = o.AddComponent<ParticleEffect>();
  fx->duration = 0.05f;
  fx->emissionRate = 0;
  fx->burst = count;
  fx->startSpeed = speed;
  fx->startLifetime = lifetime;
  fx->startSize = size;
  fx->color = color;
  fx->spreadAngle = spread;
  fx->maxParticles = count;
  o.AddComponent<DestroyParticle>()->lifeTime = lifetime + 0.05f;
  return fx;
}

// A muzzle flash: sparks out of the barrel's end along the object's forward, and a glint.
TemplateId FlashTemplate() {
  static const TemplateId id = TemplateRegistry::Register(
      {"MuzzleFlash", [](SceneObject& root) { Burst(root, 12, 6, 0.12f, 0.35f, look::kFlash, 20); }});
  return id;
}
// The mortar's flash: the same, out of a barrel that points along the muzzle's -y.
TemplateId MortarFlashTemplate() {
  static const TemplateId id = TemplateRegistry::Register({"MortarFlash", [](SceneObject& root) {
                                                             SceneObject* sparks =
                                                                 root.scene().CreateObject("Sparks", &root);
                                                             sparks->SetLocalRotation(Quat::Euler(90, 0, 0));
                                                             Burst(*sparks, 18, 7, 0.16f, 0.45f, look::kFlash, 30);
                                                             root.AddComponent<TimedObjectDestroyer>()->lifeTime = 0.3f;
                                                           }});
  return id;
}
// A projectile's trail: a stream of glowing motes left behind (the particles live in the world).
TemplateId TrailTemplate() {
  static const TemplateId id = TemplateRegistry::Register({"ShotTrail", [](SceneObject& root) {
                                                             auto* fx = root.AddComponent<ParticleEffect>();
                                                             fx->loop = true;
                                                             fx->emissionRate = 90;
                                                             fx->startSpeed = 0.3f;
                                                             fx->startLifetime = 0.35f;
                                                             fx->startSize = 0.18f;
                                                             fx->color = look::kTrail;
                                                             fx->spreadAngle = 180;
                                                             fx->maxParticles = 40;
                                                           }});
  return id;
}
// Where a projectile bursts: sparks and dust thrown up.
TemplateId ImpactTemplate() {
  static const TemplateId id =
      TemplateRegistry::Register({"ShotImpact", [](SceneObject& root) {
                                    root.SetRotation(Quat::LookRotation(Vec3::up()));
                                    Burst(root, 24, 5, 0.5f, 0.25f, look::kBurst, 70)->gravity = Vec3(0, -9, 0);
                                    SceneObject* dust = root.scene().CreateObject("Dust", &root);
                                    Burst(*dust, 16, 1.5f, 0.9f, 0.5f, look::kDust, 85);
                                  }});
  return id;
}
TemplateId BulletTemplate() {
  static const TemplateId id = TemplateRegistry::Register({"TurretBullet", [](SceneObject& root) {
                                                             Draw(root, BulletMesh(), GlowMaterial());
                                                             root.AddComponent<TurretBullet>()->expAudio = BurstSound();
                                                           }});
  return id;
}
TemplateId ShellTemplate() {
  static const TemplateId id = TemplateRegistry::Register({"TurretShell", [](SceneObject& root) {
                                                             Draw(root, ShellMesh(), GlowMaterial());
                                                             root.AddComponent<TurretBullet2>()->expAudio =
                                                                 BurstSound();
                                                           }});
  return id;
}

// --- the turrets

SceneObject* PlaceRoot(Scene& scene, const char* name, const Place& at) {
  SceneObject* root = scene.CreateObject(name);
  root->SetPosition(Vec3(at.x, 0, at.z));
  root->SetRotation(Quat::Euler(0, at.turn, 0));
  return root;
}

void BuildDiggerGuard(Scene& scene, const char* name, const Place& at) {
  SceneObject* root = PlaceRoot(scene, name, at);
  Draw(*Part(*root, "Base", Vec3()), GuardBaseMesh());
  SceneObject* head = Part(*root, "Head", Vec3(0, 1.7f, 0), GuardHeadMesh());
  SceneObject* muzzle = Part(*head, "Muzzle", Vec3(0, 0.02f, 1.32f));
  Footing(*root, 1.5f, 2.0f);
  ArmHomeTurret(*root, *head, *muzzle);
}

SceneObject* BuildTarget(Scene& scene, const char* name, const Place& at, const MeshPtr& mesh, float width) {
  SceneObject* target = PlaceRoot(scene, name, at);
  Draw(*target, mesh);
  Footing(*target, width, 1.2f);
  return target;
}

void BuildShowcase(Scene& scene, SceneObject& target) {
  SceneObject* root = PlaceRoot(scene, "ShowcaseTurret", kShowcase);
  Draw(*Part(*root, "Base", Vec3()), ShowcaseBaseMesh());
  SceneObject* head = Part(*root, "Head", Vec3(0, 1.75f, 0), ShowcaseHeadMesh());
  Footing(*root, 2.0f, 2.2f);
  root->AddComponent<AudioSource>();
  auto* turret = root->AddComponent<TurretController>();
  turret->head = head;
  turret->target = &target;
  for (int i = 0; i < 2; ++i) {
    SceneObject* m = Part(*head, i == 0 ? "Muzzle1" : "Muzzle2", Vec3(kShowcaseBarrelEnd, 0, i == 0 ? -0.3f : 0.3f));
    m->SetLocalRotation(Quat::Euler(0, 90, 0));  // forward out of the barrel, for the flash
    turret->muzzles[static_cast<size_t>(i)] = m;
  }
  turret->rotAudio = ServoSound();
  turret->shotAudio = CannonShotSound();
  turret->muzzle = FlashTemplate();
  turret->bullet = BulletTemplate();
  turret->trail = TrailTemplate();
  turret->impact = ImpactTemplate();
}

void BuildShowcase2(Scene& scene, SceneObject& target) {
  SceneObject* root = PlaceRoot(scene, "ShowcaseTurret2", kShowcase2);
  Draw(*Part(*root, "Base", Vec3()), ShowcaseBaseMesh());
  // At rest the housing looks along the base's forward (its -y there), top up.
  SceneObject* head = Part(*root, "Head", Vec3(0, 1.8f, 0), MortarHeadMesh());
  head->SetLocalRotation(Quat::Euler(-90, 0, 0));
  SceneObject* holder = Part(*head, "Holder", Vec3(0, -0.1f, 0.45f), MortarHolderMesh());
  Footing(*root, 2.0f, 2.2f);
  root->AddComponent<AudioSource>();
  auto* turret = root->AddComponent<TurretController2>();
  turret->head = head;
  turret->holder = holder;
  turret->target = &target;
  for (int i = 0; i < 2; ++i)
    turret->muzzles[static_cast<size_t>(i)] =
        Part(*holder, i == 0 ? "Muzzle1" : "Muzzle2", Vec3(i == 0 ? -0.32f : 0.32f, -kMortarBarrelEnd, 0));
  turret->rotAudio = ServoSound();
  turret->shotAudio = CannonShotSound();
  turret->muzzle = MortarFlashTemplate();
  turret->bullet = ShellTemplate();
  turret->trail = TrailTemplate();
  turret->impact = ImpactTemplate();
}

}  // namespace

void ArmHomeTurret(SceneObject& root, SceneObject& head, SceneObject& muzzle) {
  root.AddComponent<AudioSource>()->volume = 0.6f;
  auto* turret = root.AddComponent<Turret>();
  turret->muzzle = &head;
  turret->muzzleTransform = &muzzle;
  turret->clip = TurretShotSound();
  turret->effect = FlashTemplate();
}

void BuildGuardTurret(Scene& scene, const char* name, const Vec3& at, float turnDegrees) {
  BuildDiggerGuard(scene, name, Place{at.x, at.z, turnDegrees});
}

void BuildSceneTurrets(Scene& scene) {
  BuildDiggerGuard(scene, "DiggerGuard1", kDiggerGuards[0]);
  BuildDiggerGuard(scene, "DiggerGuard2", kDiggerGuards[1]);
  BuildShowcase(scene, *BuildTarget(scene, "TurretTarget", kShowcaseTarget, TargetBoardMesh(), 1.4f));
  BuildShowcase2(scene, *BuildTarget(scene, "TurretTarget2", kShowcaseTarget2, WreckMesh(), 2.6f));
}

}  // namespace regolith
