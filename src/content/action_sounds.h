#pragma once
// ActionSounds: the sounds of what the player does that nothing else plays: a piece of the home
// built, a pickup taken, a loot container opened and something taken out of it, a swing of the
// pick at a rock, and a wave of creatures setting out. It sits on the player and plays them on
// the player's AudioSource: the use action's from the clips' events on the player object
// ("_AnimPickupAtStart" while the thing used is a pickup, "_LootStart", "_AnimMineEnd"), the rest
// from the home's `onPieceBuilt`, the inventory manager's `OnLootTaken` and the wave spawner's
// `onWave`, which it joins on its first frame and leaves when it goes.
//
// The weapons, hits and deaths play their own (ShootScript's clips and kick, CharacterStats'
// hurtSound and deathSound), as do doors, footsteps, turrets and creatures; every one of them
// goes through an AudioSource, so the audio system's mix reaches all of them.
#include <string_view>

#include "core/audio/audio_clip.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class AudioSource;
class HomeConstructor;
class InvManager;
class TestEnemySpawner;

class ActionSounds : public Behaviour {
 public:
  Ref<HomeConstructor> home;  // scene data
  float volume = 0.8f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PieceBuilt(std::string_view piece);
  void LootTaken();
  void WaveStarted(int creatures);
  void _AnimPickupAtStart();
  void _LootStart();
  void _AnimMineEnd();

 private:
  void Play(const AudioClipPtr& clip);

  Ref<AudioSource> source_;
  Ref<InvManager> inventories_;
  Ref<TestEnemySpawner> waves_;
};

// The game scene's action sounds: ActionSounds on the player, the player's hurt and death sounds,
// and the creatures' (set where their templates are built, content/creature_models and
// content/worm_model).
void AddActionSounds(SceneObject& player, HomeConstructor& home);

}  // namespace regolith
