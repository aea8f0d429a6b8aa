#pragma once
// Character stats: every fighting character (the player and each creature) carries a
// CharacterStats: health, five modifiable combat values and a dead flag, with the common damage
// step (armour reduction, damage number, death) and death step (analytics event). PlayerStats
// adds the survival values (oxygen, energy), turns worn equipment into stat modifiers and
// announces weapon changes. PlayerManager is where everything finds the player; it runs the
// survival ticks and reloads the scene when the player dies.
#include <array>
#include <string>
#include <vector>

#include "core/audio/audio_clip.h"
#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "items/item.h"

namespace regolith {

// One modifiable value: a base (scene data) plus modifiers added in list order.
struct Stat {
  float baseValue = 0;
  std::vector<float> modifiers;

  float GetValue() const;
  void AddModifier(float modifier);     // not when 0
  void RemoveModifier(float modifier);  // the first equal entry; not when 0
};

class CharacterStats : public Behaviour {
 public:
  float maxHealth = 100;
  float currentHealth = 100;  // set to maxHealth on creation
  Stat damage, attackRate, attackDist, armor, speed;
  bool dead = false;
  // Scene data: played on the object's AudioSource by a hit it survives (at most once in
  // `hurtSoundGap` seconds of game time, so a rapid gun or a turret's stream is not a din) and
  // by its death.
  AudioClipPtr hurtSound, deathSound;
  float hurtSoundGap = 0.25f;

  void Awake() override;
  virtual void TakeDamage(float damage);
  virtual void Die();

 private:
  void PlaySound(const AudioClipPtr& clip);

  float lastHurtSound_ = -1e9f;
};

class PlayerStats : public CharacterStats {
 public:
  float maxOxygen = 100;
  float currentOxygen = 50;  // set on the first frame
  float maxEnergy = 100;
  float currentEnergy = 100;   // set on the first frame
  CallbackList onHPChange;     // after every change of health
  CallbackList onStatsUpdate;  // after an equipment check that found a change
  // After every change of health, oxygen or energy: the HUD's stat bars subscribe their refresh
  // (PlayerStatsBars::UpdateStats), so the stats do not depend on the HUD.
  CallbackList onBarsUpdate;
  int weaponNum = -1;  // WeaponAttackType of the weapon in hand; -1: empty hand
  ItemPtr weapon;      // the Equipment in hand (an item of the equipment inventory)
  std::array<ItemPtr, 7> currentEquipment{};
  bool pistolInHand = false;

  int WepaonNum() const { return weaponNum; }
  Equipment* Wepaon() const { return AsEquipment(weapon); }

  void Start() override;
  void TakeDamage(float damage) override;
  void Die() override;
  void ChangeOxygenBy(int n);
  void ChangeEnergyBy(int n);
  // Health changes outside a hit (regeneration, suffocation) go through here so that the bars
  // and onHPChange follow them: health += n, never above maxHealth when rising; at 0 or below
  // the player dies as from a hit.
  void ChangeHealthBy(float n);
  void checkAllEquipmentSlots();
  void onEquipmentChange(Equipment* newItem, Equipment* oldItem);
  // The survival values (health, oxygen, energy) into "data.json" (SaveGame's `s`), and back:
  // LoadStats takes them, each within 0 and its maximum (health at least 1), and tells the bars.
  void SaveStats();
  void LoadStats();
  void TestEnemySpawn() { pistolInHand = weaponNum > 1; }
};

class PlayerManager : public Behaviour {
 public:
  static inline Ref<PlayerManager> instance;

  Ref<PlayerStats> pStats;
  Ref<SceneObject> player;
  CallbackList playerUpdate;

  // Survival (settings, seconds and points).
  float hpEncreaseInterval = 5;  // scene data of old; regeneration uses the two intervals below
  float hpEncreaseIntervalLow = 7;
  float hpEncreaseIntervalHight = 3;
  float energyDecreaseInterval = 2;
  float oxygenDecreaseInterval = 2;
  int oxygenLoss = 1;           // per interval outside a finished building
  int oxygenGain = 5;           // per interval inside one (up to maxOxygen)
  int energyLoss = 1;           // per interval while walking
  int energyGain = 1;           // per interval while standing (up to maxEnergy)
  float hpRegeneration = 1;     // per regeneration interval while oxygen and energy are above 0
  float suffocationDamage = 1;  // per oxygen interval at oxygen 0
  // The settings screen's survival drain: off, oxygen and energy only ever rise (so nobody
  // suffocates); hits and regeneration go on as before.
  bool survivalDrain = true;
  float hpTimer = 0, energyTimer = 0, oxygenTimer = 0;

  void Awake() override { instance = this; }
  void Start() override;
  void Update() override;
  void KillPlayer();
  void hpEncrease();
  void hpStartEncrease();  // subscribes the survival steps to playerUpdate (on the first frame)
  void oxygenDecrease();
  void energyDecrease();
  // The first survival step of every frame: whether the player walks (moved over the ground since
  // the last frame) and stands inside a finished building of the home.
  void watchPlayer();
  bool playerWalking() const { return walking_; }
  bool playerInside() const { return inside_; }

 private:
  Vec3 lastPosition_;
  bool walking_ = false;
  bool inside_ = false;
};

}  // namespace regolith
