#include "player/character_stats.h"

#include "player/interactable.h"

#include <algorithm>

#include "analytics/trackers.h"
#include "core/audio/audio_source.h"
#include "core/scene/time.h"
#include "items/inv_manager.h"
#include "persistence/save_game.h"
#include "player/damage_number.h"

namespace regolith {

namespace {

// The largest loss one hit can take: 2^31, the largest 32-bit int as a 32-bit float.
constexpr float kMaxLoss = 2147483648.0f;
// Damage numbers float up from above the character's feet.
constexpr float kDamageNumberLift = 1.5f;

}  // namespace

// --- Stat

float Stat::GetValue() const {
  float value = baseValue;
  for (float m : modifiers) value += m;
  return value;
}

void Stat::AddModifier(float modifier) {
  if (modifier != 0) modifiers.push_back(modifier);
}

void Stat::RemoveModifier(float modifier) {
  if (modifier == 0) return;
  auto it = std::find(modifiers.begin(), modifiers.end(), modifier);
  if (it != modifiers.end()) modifiers.erase(it);
}

// --- CharacterStats

void CharacterStats::Awake() { currentHealth = maxHealth; }

void CharacterStats::TakeDamage(float damage) {
  const float loss = std::clamp(damage - armor.GetValue(), 0.0f, kMaxLoss);
  currentHealth -= loss;
  ShowDamageNumber(DamageText(loss), transform().position() + Vec3(0, kDamageNumberLift, 0));
  // No test of `dead`: every hit that leaves health at or below zero runs the death step again.
  if (currentHealth <= 0) {
    Die();
  } else if (Time::time() - lastHurtSound_ >= hurtSoundGap) {
    lastHurtSound_ = Time::time();
    PlaySound(hurtSound);
  }
  // A creature's range sensor on the same object tells whoever follows its health (the
  // canvas's creature bar).
  // (A body's loot container is an Interactable too; only the sensor has listeners.)
  for (const auto& b : gameObject().behaviours())
    if (auto* sensor = dynamic_cast<Interactable*>(b.get()); sensor && !sensor->onEnemyHPChange.empty())
      sensor->onEnemyHPChange.Invoke();
}

void CharacterStats::Die() {
  if (!dead) PlaySound(deathSound);
  dead = true;
  // The player's death is the end of a game; any other character's is a kill.
  if (GetComponent<PlayerStats>()) {
    Trackers::SendEvent("gameOver");
  } else {
    Trackers::SendEvent("enemyKill", EventPairs{{"enemy", gameObject().name}});
  }
}

void CharacterStats::PlaySound(const AudioClipPtr& clip) {
  if (!clip) return;
  if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

// --- PlayerStats

void PlayerStats::Start() {
  currentEquipment.fill(nullptr);
  if (InvManager::instance) InvManager::instance->OnInvChangedCallback.Add(this, &PlayerStats::checkAllEquipmentSlots);
  // Whatever the equipment already holds (restored before this first frame) is worn from the
  // start; a new game's empty equipment changes nothing.
  checkAllEquipmentSlots();
  currentEnergy = 100;
  currentOxygen = 50;
  onBarsUpdate.Invoke();
}

void PlayerStats::TakeDamage(float damage) {
  CharacterStats::TakeDamage(damage);
  onHPChange.Invoke();
  onBarsUpdate.Invoke();
}

void PlayerStats::Die() {
  CharacterStats::Die();
  if (PlayerManager::instance) PlayerManager::instance->KillPlayer();
}

void PlayerStats::ChangeOxygenBy(int n) {
  currentOxygen -= static_cast<float>(n);
  if (currentOxygen <= 0) currentOxygen = 0;
  onBarsUpdate.Invoke();
}

void PlayerStats::ChangeEnergyBy(int n) {
  currentEnergy -= static_cast<float>(n);
  if (currentEnergy <= 0) currentEnergy = 0;
  onBarsUpdate.Invoke();
}

void PlayerStats::ChangeHealthBy(float n) {
  if (n == 0) return;
  // Rising stops at the maximum (a health already above it is left there).
  if (n > 0)
    currentHealth = std::max(currentHealth, std::min(currentHealth + n, maxHealth));
  else
    currentHealth += n;
  onHPChange.Invoke();
  onBarsUpdate.Invoke();
  if (n < 0 && currentHealth <= 0) Die();
}

void PlayerStats::SaveStats() {
  SaveGame::Instance().s = Vec3(currentHealth, currentOxygen, currentEnergy);
  SaveGame::Save();
}

void PlayerStats::LoadStats() {
  const Vec3 stored = SaveGame::Instance().s;
  currentHealth = std::clamp(stored.x, std::min(1.0f, maxHealth), maxHealth);
  currentOxygen = std::clamp(stored.y, 0.0f, maxOxygen);
  currentEnergy = std::clamp(stored.z, 0.0f, maxEnergy);
  onHPChange.Invoke();
  onBarsUpdate.Invoke();
}

void PlayerStats::checkAllEquipmentSlots() {
  const Invent* equipment = InvManager::instance ? InvManager::instance->GetInvent(kEquipmentInventory) : nullptr;
  if (!equipment) return;
  bool changed = false;
  const int slots = std::min(equipment->slotCount(), static_cast<int>(currentEquipment.size()));
  for (int i = 0; i < slots; ++i) {
    if (i == kFastSlot) continue;  // carried, not worn
    const ItemPtr& inSlot = equipment->slot(i);
    ItemPtr newItem = AsEquipment(inSlot) ? inSlot : nullptr;
    ItemPtr& applied = currentEquipment[static_cast<size_t>(i)];
    if (newItem == applied) continue;
    onEquipmentChange(AsEquipment(newItem), AsEquipment(applied));
    applied = newItem;
    changed = true;
    if (i == kWeaponSlot) {
      weapon = newItem;
      weaponNum = newItem ? static_cast<int>(AsEquipment(newItem)->attackType) : -1;
    }
  }
  if (!changed) return;
  onStatsUpdate.Invoke();
  pistolInHand = weaponNum > 1;
}

void PlayerStats::onEquipmentChange(Equipment* newItem, Equipment* oldItem) {
  if (newItem) {
    armor.AddModifier(static_cast<float>(newItem->armorModifier));
    damage.AddModifier(static_cast<float>(newItem->damageModifier));
    attackRate.AddModifier(newItem->attackRate);
    attackDist.AddModifier(newItem->attackDistance);
    speed.AddModifier(newItem->speed);
  }
  if (oldItem) {
    armor.RemoveModifier(static_cast<float>(oldItem->armorModifier));
    damage.RemoveModifier(static_cast<float>(oldItem->damageModifier));
    attackRate.RemoveModifier(oldItem->attackRate);
    attackDist.RemoveModifier(oldItem->attackDistance);
    speed.RemoveModifier(oldItem->speed);
  }
}

}  // namespace regolith
