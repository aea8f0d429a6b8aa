// Test scene for the play camera rig: the home (with its view centre as first child and a tool
// highlight per tool index), the digger site, a player with a small animation controller, and
// the rig as the game builds it (container, camera with CameraControl and rotator, catch plane),
// on a scene with the tween system. No animation system: only what the rig applies at once
// shows in the player's controller.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "construction/home_fixture.h"
#include "core/animation/anim_controller.h"
#include "core/physics/box_collider.h"
#include "core/render/camera.h"
#include "core/scene/layers.h"
#include "core/tween/tween_system.h"
#include "presentation/camera_rig.h"

namespace regolith::rig_test {

const Vec3 kViewCentreLocal{9, 0, 9};
const Vec3 kDiggerSite{10, 0, 14};

inline std::shared_ptr<const AnimControllerDef> PlayerAnimation() {
  AnimClip idle;
  idle.name = "Idle";
  idle.length = 1;
  idle.loop = true;
  AnimClip wake = idle;
  wake.name = "WakeUp";
  wake.loop = false;
  return AnimControllerDef::Finalize({
      .name = "TestPlayer",
      .clips = {idle, wake},
      .layers = {{.name = "Base",
                  .defaultState = "Idle",
                  .states = {{.name = "Idle", .motion = "Idle"}, {.name = "wakeup_motherfucker", .motion = "WakeUp"}}}},
  });
}

class RigTest : public home_test::HomeTest {
 protected:
  void SetUp() override { HomeTest::SetUp(); }

  // Loads the scene with the player at `playerStart` and runs the first frame. `more` adds
  // objects after the rig (in the scene builder).
  void StartRig(Vec3 playerStart = {3, 0, -10}, std::function<void(Scene&)> more = {}) {
    extraScene = [this, playerStart, more](Scene& s) {
      s.AddSystem<TweenSystem>();
      BuildPlayer(s, playerStart);
      BuildRig(s);
      digSite = s.CreateObject("DiggerSite");
      digSite->SetPosition(kDiggerSite);
      digSite->AddComponent<DiggerSelector>();
      for (int i = 0; i < 8; ++i) bb.push_back(s.CreateObject("bb" + std::to_string(i)));
      if (more) more(s);
    };
    StartHome([this](HomeConstructor& h) {
      centre = h.scene().CreateObject("ViewCentre", &h.gameObject());
      centre->SetLocalPosition(kViewCentreLocal);
      for (SceneObject* o : bb) h.bb.push_back(o);
    });
  }

  void Frame(float dt) { scene().Step(dt); }

  // The rig's mode, as one value for comparisons.
  struct Mode {
    bool playerMode;
    SceneObject* target;
    Vec3 offset;
    bool controlConstruct;
    bool planeConstruct;
  };
  Mode RigMode() const {
    return {container->playerMode, control->target.get(), control->offset, control->constructMode,
            plane->constructMode};
  }
  void ExpectMode(const Mode& want, const std::string& when) const {
    const Mode got = RigMode();
    EXPECT_EQ(got.playerMode, want.playerMode) << when;
    EXPECT_EQ(got.target, want.target) << when;
    EXPECT_EQ(got.offset, want.offset) << when << ": offset " << ToString(got.offset);
    EXPECT_EQ(got.controlConstruct, want.controlConstruct) << when;
    EXPECT_EQ(got.planeConstruct, want.planeConstruct) << when;
  }
  Mode PlayerMode() const { return {true, player, {5.5f, 7, -3}, false, false}; }
  Mode ConstructionMode(int level = 0) const {
    return {false, containerObject, Vec3(5, 11, -3) + Vec3(0, 4.0f * static_cast<float>(level), 0), true, true};
  }

  SceneObject* player = nullptr;
  AnimController* playerAnim = nullptr;
  SceneObject* containerObject = nullptr;
  CameraContainer* container = nullptr;
  SceneObject* camObject = nullptr;
  CameraControl* control = nullptr;
  SceneObject* planeObject = nullptr;
  CameraPlane* plane = nullptr;
  SceneObject* centre = nullptr;
  SceneObject* digSite = nullptr;
  std::vector<SceneObject*> bb;

 private:
  void BuildPlayer(Scene& s, Vec3 at) {
    player = s.CreateObject("Player");
    player->SetTag("Player");
    player->SetPosition(at);
    SceneObject* model = s.CreateObject("Model", player);
    playerAnim = model->AddComponent<AnimController>(PlayerAnimation());
  }

  // As the game wires it, except that the scene data leaves the camera's offset, target and
  // modes at values the container's first frame must overwrite.
  void BuildRig(Scene& s) {
    containerObject = s.CreateObject("CameraContainer");
    containerObject->SetPosition(player->position());
    container = containerObject->AddComponent<CameraContainer>();
    container->target = player;

    camObject = s.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<Camera>();
    control = camObject->AddComponent<CameraControl>();
    control->offset = Vec3::zero();
    control->constructMode = true;
    control->rotator = s.CreateObject("CameraRotator");

    planeObject = s.CreateObject("CameraPlane");
    planeObject->layer = kCamCubeLayer;
    planeObject->AddComponent<BoxCollider>(Vec3(400, 0.2f, 400))->SetIsTrigger(true);
    plane = planeObject->AddComponent<CameraPlane>();
    plane->mainCamera = camObject->GetComponent<Camera>();
    plane->fakeTarget = containerObject;
    plane->constructMode = true;

    container->plane = plane;
    container->camControl = control;
    control->plane = plane;
  }
};

}  // namespace regolith::rig_test
