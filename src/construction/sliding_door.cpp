/*
 * Drives each door leaf through closed, opening, open and closing, and lets a doorway trigger work
 * its leaves. A tween moves the leaf by calling the update methods by message name, and its end
 * message advances the state. ScheduleClose is the one place that decides when an open leaf may
 * close, so EndOpen, Release and a repeated OpenDoor all go through it. The trigger keeps a list
 * of occupants, calls Hold on each entry and Release when the list empties.
 */
#include "construction/sliding_door.h"

#include <algorithm>
#include <cmath>

#include "core/audio/audio_source.h"
#include "core/math/mathf.h"
#include "core/physics/character_controller.h"
#include "core/physics/collider.h"
#include "core/scene/time.h"

namespace regolith {

namespace {
// Game time is summed frame by frame: a wait this short is over already.
constexpr float kTimeSlack = 1e-4f;
}  // namespace

// --- SlidingDoorLeaf

void SlidingDoorLeaf::Awake() {
  // These names must match the ones given to OTween::ValueTo below, or the leaf would neither move
  // nor leave its opening or closing state.
  onMessage("UpdateOpenDoor", &SlidingDoorLeaf::UpdateOpenDoor);
  onMessage("EndOpen", &SlidingDoorLeaf::EndOpen);
  onMessage("UpdateCloseDoor", &SlidingDoorLeaf::UpdateCloseDoor);
  onMessage("EndClose", &SlidingDoorLeaf::EndClose);
}

void SlidingDoorLeaf::Start() {
  // A doorway may open the leaf in the physics step before the leaf's first Start.
  if (motion_ == Motion::Closed) StartlocalPos = transform().localPosition();
}

void SlidingDoorLeaf::PlaySound() {
  if (auto* sound = GetComponent<AudioSource>()) sound->Play();
}

void SlidingDoorLeaf::OpenDoor() {
  switch (motion_) {
    case Motion::Opening: return;
    case Motion::Open:
      openedAt_ = Time::time();  // opened again: it waits its whole time once more
      ScheduleClose();
      return;
    case Motion::Closing:
      OTween::Stop(scene(), tween_);
      // The offset from the closed position, projected on the axis, is the current slide value.
      // With translateValue 1.5, a leaf 0.9 into its closing stands at -0.6 and opens again from
      // there.
      StartOpening(Vec3::Dot(transform().localPosition() - StartlocalPos, Axis()));
      return;
    case Motion::Closed:
      // Before Start has run the closed position is not known yet, so it is taken here; Start then
      // leaves it alone because the leaf is no longer closed.
      if (!started()) StartlocalPos = transform().localPosition();
      StartOpening(0);
      return;
  }
}

void SlidingDoorLeaf::StartOpening(float from) {
  motion_ = Motion::Opening;
  StopRoutine(closing_);
  closing_ = {};
  // Turned back part of the way, the leaf takes the same share of the ease time.
  const float to = -translateValue;
  // From -0.6 to -1.5 the share is 0.9 / 1.5 = 0.6, so an easeTime of 0.6 gives 0.36 seconds. A
  // translateValue of zero takes the whole time instead of dividing by zero.
  const float share = translateValue != 0 ? Mathf::Clamp01(std::fabs(to - from) / std::fabs(translateValue)) : 1.0f;
  tween_ = OTween::ValueTo(gameObject(), static_cast<int>(ease), from, to, easeTime * share, 0, "StartOpen",
                           "UpdateOpenDoor", "EndOpen");
  PlaySound();
}

void SlidingDoorLeaf::UpdateOpenDoor(float f) { transform().SetLocalPosition(StartlocalPos + Axis() * f); }

void SlidingDoorLeaf::EndOpen() {
  endlocalPos = transform().localPosition();
  motion_ = Motion::Open;
  openedAt_ = Time::time();
  ScheduleClose();
}

void SlidingDoorLeaf::ScheduleClose() {
  StopRoutine(closing_);
  closing_ = {};
  // A held leaf gets no timer; Release calls this again. A release during the opening is picked up
  // by EndOpen.
  if (motion_ != Motion::Open || held_) return;
  // Slides back once the wait is over (at once when it already is).
  const float wait = std::max(openedAt_, releasedAt_) + waitTime - Time::time();
  if (wait > kTimeSlack)
    closing_ = Invoke(wait, [this] { Close(); });
  else
    Close();
}

void SlidingDoorLeaf::Close() {
  closing_ = {};
  motion_ = Motion::Closing;
  // Closing starts from the fully open position, so the slide runs from 0 to translateValue
  // relative to endlocalPos and takes the whole easeTime.
  tween_ = OTween::ValueTo(gameObject(), static_cast<int>(ease), 0.0f, translateValue, easeTime, 0, "StartClose",
                           "UpdateCloseDoor", "EndClose");
  PlaySound();
}

void SlidingDoorLeaf::UpdateCloseDoor(float f) { transform().SetLocalPosition(endlocalPos + Axis() * f); }

void SlidingDoorLeaf::EndClose() {
  motion_ = Motion::Closed;
  // Sets the exact closed position, so rounding in the slide cannot add up over many cycles.
  transform().SetLocalPosition(StartlocalPos);
}

void SlidingDoorLeaf::Hold() {
  held_ = true;
  StopRoutine(closing_);
  closing_ = {};
  if (motion_ != Motion::Open) OpenDoor();
}

void SlidingDoorLeaf::Release() {
  // Without a matching Hold this does nothing, so a stray call cannot restart the pause.
  if (!held_) return;
  held_ = false;
  releasedAt_ = Time::time();
  ScheduleClose();
}

// --- DoorwayTrigger

bool DoorwayTrigger::OpensFor(const Collider& other) const {
  if (other.isTrigger()) return false;  // a volume is nobody walking through
  for (const SlidingDoorLeaf* leaf : Leaves())
    if (other.gameObject().IsChildOf(&leaf->gameObject())) return false;
  return dynamic_cast<const CharacterController*>(&other) != nullptr || other.attachedRigidbody() != nullptr;
}

void DoorwayTrigger::OnTriggerEnter(Collider& other) {
  if (!OpensFor(other)) return;
  // A collider is listed once even if it enters twice, so a single exit removes it.
  if (std::none_of(occupants_.begin(), occupants_.end(),
                   [&other](const Ref<Collider>& o) { return o.get() == &other; }))
    occupants_.emplace_back(&other);
  for (SlidingDoorLeaf* leaf : Leaves()) leaf->Hold();
}

void DoorwayTrigger::OnTriggerExit(Collider& other) {
  const size_t before = occupants_.size();
  // References whose collider is gone are dropped as well, so they do not keep the doorway
  // occupied after this exit.
  std::erase_if(occupants_, [&other](const Ref<Collider>& o) { return !o || o.get() == &other; });
  // The exit of something that was never counted must not release the leaves.
  if (before == 0 || !occupants_.empty()) return;
  for (SlidingDoorLeaf* leaf : Leaves()) leaf->Release();
}

std::vector<SlidingDoorLeaf*> HoriDoorManager::Leaves() const {
  std::vector<SlidingDoorLeaf*> leaves;
  for (const Ref<DoorHori>& door : {door1, door2})
    if (door) leaves.push_back(door.get());
  return leaves;
}

std::vector<SlidingDoorLeaf*> VertDoorManager::Leaves() const {
  std::vector<SlidingDoorLeaf*> leaves;
  if (door1) leaves.push_back(door1.get());
  return leaves;
}

}  // namespace regolith
