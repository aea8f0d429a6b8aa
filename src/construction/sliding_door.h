#pragma once
// Sliding door leaves of the home's door models. A doorway's trigger volume carries a manager;
// each leaf slides along one of its own axes with an eased motion when opened, waits, and
// slides back, playing its sound at the start of each motion.
//
// The slide is added to the leaf's local position, so the axis is taken in the same frame: the
// leaf's own axis turned by its local rotation. (Taking it in world orientation would push the
// leaves of a door whose wall is turned out through the wall.)
#include "construction/o_tween.h"
#include "core/math/vec3.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class SlidingDoorLeaf : public Behaviour {
 public:
  float translateValue = 1.5f;  // model units the leaf slides when opening
  float easeTime = 0.6f;        // seconds of the opening and of the closing motion
  OTweenEase ease = OTweenEase::CubicOut;
  float waitTime = 2.0f;        // seconds between fully open and the start of closing
  Vec3 StartlocalPos;
  Vec3 endlocalPos;

  void Awake() override;
  void Start() override;

  void OpenDoor();
  void UpdateOpenDoor(float f);
  void EndOpen();
  void UpdateCloseDoor(float f);

 protected:
  // The leaf's own sliding axis in its parent's frame.
  virtual Vec3 Axis() const = 0;

 private:
  void PlaySound();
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

// On the doorway's trigger volume: any collider that enters opens both leaves.
class HoriDoorManager : public Behaviour {
 public:
  Ref<DoorHori> door1;
  Ref<DoorHori> door2;
  void OnTriggerEnter(Collider& other) override;
};

class VertDoorManager : public Behaviour {
 public:
  Ref<DoorVert> door1;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace regolith
