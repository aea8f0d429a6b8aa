#include "construction/sliding_door.h"

#include "core/audio/audio_source.h"

namespace regolith {

void SlidingDoorLeaf::Awake() {
  onMessage("UpdateOpenDoor", &SlidingDoorLeaf::UpdateOpenDoor);
  onMessage("EndOpen", &SlidingDoorLeaf::EndOpen);
  onMessage("UpdateCloseDoor", &SlidingDoorLeaf::UpdateCloseDoor);
}

void SlidingDoorLeaf::Start() { StartlocalPos = transform().localPosition(); }

void SlidingDoorLeaf::PlaySound() {
  if (auto* sound = GetComponent<AudioSource>()) sound->Play();
}

void SlidingDoorLeaf::OpenDoor() {
  OTween::ValueTo(gameObject(), static_cast<int>(ease), 0.0f, -translateValue, easeTime, 0, "StartOpen",
                  "UpdateOpenDoor", "EndOpen");
  PlaySound();
}

void SlidingDoorLeaf::UpdateOpenDoor(float f) { transform().SetLocalPosition(StartlocalPos + Axis() * f); }

void SlidingDoorLeaf::EndOpen() {
  endlocalPos = transform().localPosition();
  // Closing routine: wait on game time, then slide back.
  bool waited = false;
  StartRoutine([this, waited]() mutable {
    if (!waited) {
      waited = true;
      return Wait::Seconds(waitTime);
    }
    OTween::ValueTo(gameObject(), static_cast<int>(ease), 0.0f, translateValue, easeTime, 0, "StartClose",
                    "UpdateCloseDoor", "EndClose");
    PlaySound();
    return Wait::Done();
  });
}

void SlidingDoorLeaf::UpdateCloseDoor(float f) { transform().SetLocalPosition(endlocalPos + Axis() * f); }

void HoriDoorManager::OnTriggerEnter(Collider&) {
  if (door1) door1->OpenDoor();
  if (door2) door2->OpenDoor();
}

void VertDoorManager::OnTriggerEnter(Collider&) {
  if (door1) door1->OpenDoor();
}

}  // namespace regolith
