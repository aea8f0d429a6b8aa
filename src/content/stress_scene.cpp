#include "content/stress_scene.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "construction/home_constructor.h"
#include "content/bot_model.h"
#include "content/creature_models.h"
#include "content/scenes.h"
#include "content/turret_models.h"
#include "content/whole_home.h"
#include "content/worm_model.h"
#include "core/math/mathf.h"
#include "creatures/creature_kinds.h"
#include "player/character_stats.h"
#include "player/creature_stats.h"

namespace regolith {

namespace {

// The home's plot centre (its constructor stands at (0, 0, -24); the plot is 4 x 4 cells of 3).
const Vec3 kHomeCentre{4.5f, 0, -19.5f};
// The crowd stands in rings around the home, beyond its walls and inside the planet's edge.
constexpr float kInnerRing = 16;
constexpr float kRingStep = 4;
constexpr int kPerRing = 40;

// Twenty guard turrets round the home, just outside its walls; scout bots and worms farther out.
constexpr float kTurretRing = 11;
constexpr int kStressScouts = 4;
constexpr float kScoutRing = 13;
constexpr int kStressWorms = 10;
constexpr float kWormRing = 52;

constexpr std::array<std::string_view, 4> kCrowdKinds = {creature_kinds::kWalker, creature_kinds::kRoller,
                                                         creature_kinds::kSpider, creature_kinds::kSerpent};

Vec3 RingPoint(int index, int perRing, float inner, float step) {
  const int ring = index / perRing;
  const float angle = (static_cast<float>(index % perRing) + 0.5f * static_cast<float>(ring % 2)) *
                      (360.0f / static_cast<float>(perRing)) * Mathf::Deg2Rad;
  const float r = inner + step * static_cast<float>(ring);
  return kHomeCentre + Vec3(std::cos(angle) * r, 0, std::sin(angle) * r);
}

// Finishes the home once its constructor has loaded what was stored (at the end of its first
// frame), then wakes the crowd: every creature chases the player from the start.
class StressSetup : public Behaviour {
 public:
  void Update() override {
    if (++frames_ != 2) return;
    if (HomeConstructor* home = HomeConstructor::instance.get()) {
      BuildWholeHome(*home);
      home->currentLevel = 3;
      home->ChangeLevel();
    }
    for (const Ref<CharacterStats>& creature : CreatureRoster::Of(scene()).creatures)
      if (CharacterStats* stats = creature.get())
        if (auto* chase = stats->GetComponent<CreatureChase>()) chase->StartFollow();
    SetEnabled(false);
  }

 private:
  int frames_ = 0;
};

}  // namespace

void BuildStressScene(Scene& scene) {
  BuildGameScene(scene);
  scene.name = "stress";
  if (SceneObject* player = scene.FindWithTag("Player"))
    if (auto* stats = player->GetComponent<PlayerStats>()) stats->maxHealth = 1e9f;
  for (int i = 0; i < kStressCreatures; ++i) {
    const Vec3 at = RingPoint(i, kPerRing, kInnerRing, kRingStep);
    const std::string_view kind = kCrowdKinds[static_cast<size_t>(i) % kCrowdKinds.size()];
    scene.Instantiate(CreatureTemplate(kind), at, Quat::LookRotation(kHomeCentre - at));
  }
  for (int i = 0; i < kStressTurrets; ++i) {
    const Vec3 at = RingPoint(i, kStressTurrets, kTurretRing, 0);
    const std::string name = "StressTurret" + std::to_string(i + 1);
    BuildGuardTurret(scene, name.c_str(), at, Quat::LookRotation(at - kHomeCentre).eulerAngles().y);
  }
  for (int i = 0; i < kStressScouts; ++i) {
    const Vec3 at = RingPoint(i, kStressScouts, kScoutRing, 0);
    scene.Instantiate(BotTemplate(), at, Quat::identity());
  }
  for (int i = 0; i < kStressWorms; ++i)
    scene.Instantiate(WormTemplate(), RingPoint(i, kStressWorms, kWormRing, 0), Quat::identity());
  scene.CreateObject("StressSetup")->AddComponent<StressSetup>();
}

}  // namespace regolith
