#pragma once
// Sliding door leaves of the home's door models and the doorway trigger that works them.
//
// A leaf slides along one of its own axes with an eased motion when opened, waits, and slides
// back, playing its sound at the start of each motion. While its doorway holds it (someone is
// in the doorway) an open leaf stays open; it starts closing `waitTime` after the later of the
// end of its opening and the doorway's emptying. Opened while closing, it turns back from where
// it is; opened while opening, it goes on; opened while open, it waits its whole time again.
// It never jumps back shut.
//
// The slide is added to the leaf's local position, so the axis is taken in the same frame: the
// leaf's own axis turned by its local rotation. (Taking it in world orientation would push the
// leaves of a door whose wall is turned out through the wall.)
//
// The doorway's trigger opens the leaves for characters and other moving bodies only (a
// character capsule, or a collider with a rigid body, kinematic included), never for the
// door's own leaves or for anything static. It counts who is inside and holds its leaves open
// until the last one has left.
#include <limits>
#include <string>
#include <vector>

#include "construction/o_tween.h"
#include "core/math/vec3.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class Collider;

class SlidingDoorLeaf : public Behaviour {
 public:
  float translateValue = 1.5f;  // model units the leaf slides when opening
  float easeTime = 0.6f;        // seconds of the whole opening and of the whole closing motion
  OTweenEase ease = OTweenEase::CubicOut;
  float waitTime = 2.0f;  // seconds an open leaf waits before it closes
  Vec3 StartlocalPos;     // the closed position, taken at Start
  Vec3 endlocalPos;       // where the last opening ended

  void Awake() override;
  void Start() override;

  void OpenDoor();
  void UpdateOpenDoor(float f);
  void EndOpen();
  void UpdateCloseDoor(float f);
  void EndClose();

  // The doorway has someone in it: open, and stay open until Release.
  void Hold();
  // The doorway is empty: the pause before closing starts now.
  void Release();

  bool isClosed() const { return motion_ == Motion::Closed; }
  bool isOpen() const { return motion_ == Motion::Open; }

 protected:
  // The leaf's own sliding axis in its parent's frame.
  virtual Vec3 Axis() const = 0;

 private:
  enum class Motion { Closed, Opening, Open, Closing };

  // Slides open from `from` (a slide value between 0 and -translateValue).
  void StartOpening(float from);
  // Waits until the leaf may close, then closes it.
  void ScheduleClose();
  void Close();
  void PlaySound();

  Motion motion_ = Motion::Closed;
  bool held_ = false;
  float openedAt_ = 0;  // game time the last opening ended
  float releasedAt_ = -std::numeric_limits<float>::infinity();
  std::string tween_;  // id of the motion's tween
  RoutineId closing_;
};

// Slides along its own x axis.
class DoorHori : public SlidingDoorLeaf {
 protected:
  Vec3 Axis() const override { return transform().localRotation() * Vec3::right(); }
};

// Slides along its own y (up) axis.
class DoorVert : public SlidingDoorLeaf {
 protected:
  Vec3 Axis() const override { return transform().localRotation() * Vec3::up(); }
};

// The doorway's trigger volume (the object needs a trigger collider): holds its leaves open
// while characters or moving bodies are inside.
class DoorwayTrigger : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // True when `other` may open this doorway's leaves.
  bool OpensFor(const Collider& other) const;
  // How many colliders that open the door are in the doorway.
  size_t occupants() const { return occupants_.size(); }

 protected:
  // The leaves this doorway works (absent ones are skipped).
  virtual std::vector<SlidingDoorLeaf*> Leaves() const = 0;

 private:
  std::vector<Ref<Collider>> occupants_;
};

class HoriDoorManager : public DoorwayTrigger {
 public:
  Ref<DoorHori> door1;
  Ref<DoorHori> door2;

 protected:
  std::vector<SlidingDoorLeaf*> Leaves() const override;
};

class VertDoorManager : public DoorwayTrigger {
 public:
  Ref<DoorVert> door1;

 protected:
  std::vector<SlidingDoorLeaf*> Leaves() const override;
};

}  // namespace regolith
