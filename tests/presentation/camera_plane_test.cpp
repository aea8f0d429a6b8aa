// The catch plane's drag: when a drag starts, what it moves, and what ends it.
#include <gtest/gtest.h>

#include "core/input/input_system.h"
#include "core/physics/box_collider.h"
#include "core/physics/physics_world.h"
#include "core/render/camera.h"
#include "core/scene/layers.h"
#include "core/scene/scene.h"
#include "core/scene/screen.h"
#include "core/scene/time.h"
#include "core/ui/canvas.h"
#include "core/ui/event_system.h"
#include "core/ui/image.h"
#include "presentation/camera_rig.h"
#include "ui/ui_fixture.h"

namespace regolith {
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << ToString(v); }

namespace {

constexpr float kPlaneTop = 0.1f;
// A button in the upper right: x 1600..1800, y 800..1000.
const Vec2 kOnButton{1700, 900};

// A camera looking straight down from 20 units over the level plane, one button on screen, and
// the dragged target at the origin.
class PlaneTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    scene.AddSystem<PhysicsWorld>();
    Widget("Button", kOnButton, Vec2(200, 200));

    SceneObject* camObject = scene.CreateObject("PlaneCamera");
    camObject->SetPosition(Vec3(0, 20, 0));
    camObject->SetRotation(Quat::Euler(90, 0, 0));
    cam = camObject->AddComponent<Camera>();

    target = scene.CreateObject("Target");
    planeObject = scene.CreateObject("CameraPlane");
    planeObject->layer = kCamCubeLayer;
    planeObject->AddComponent<BoxCollider>(Vec3(400, 0.2f, 400))->SetIsTrigger(true);
    plane = planeObject->AddComponent<CameraPlane>();
    plane->mainCamera = cam;
    plane->fakeTarget = target;
    Step();
  }

  // Where the pointer at p meets the top of the plane.
  Vec3 Ground(Vec2 p) const {
    const Ray r = cam->ScreenPointToRay(p);
    return r.origin + r.direction * ((kPlaneTop - r.origin.y) / r.direction.y);
  }

  Camera* cam = nullptr;
  SceneObject* target = nullptr;
  SceneObject* planeObject = nullptr;
  CameraPlane* plane = nullptr;
};

TEST_F(PlaneTest, DragMovesTheTargetOppositeToTheFingerByHalfTheGroundDistance) {
  plane->constructMode = true;
  const Vec2 a{900, 500}, b{1000, 500}, c{1000, 650};
  Down(a);
  EXPECT_EQ(target->position(), Vec3::zero()) << "the press alone moves nothing";
  MoveTo(b);
  const Vec3 afterB = (Ground(a) - Ground(b)) / 2;
  EXPECT_EQ(target->position(), afterB);
  EXPECT_LT(target->position().x, -0.1f) << "finger right, view target left";
  MoveTo(c);
  EXPECT_EQ(target->position(), afterB + (Ground(b) - Ground(c)) / 2);
}

TEST_F(PlaneTest, DragsThatStartOnTheInterfaceOrOutsideConstructionModeDoNothing) {
  struct Case {
    const char* name;
    Vec2 press;
    bool constructMode;
  };
  for (const Case& c : {Case{"on a button", kOnButton, true}, Case{"outside construction mode", {900, 500}, false}}) {
    target->SetPosition(Vec3::zero());
    plane->constructMode = c.constructMode;
    Down(c.press);
    plane->constructMode = true;  // switching the mode on mid-press does not start the drag
    MoveTo(c.press + Vec2(-150, -120));
    MoveTo(c.press + Vec2(-300, -200));
    EXPECT_EQ(target->position(), Vec3::zero()) << c.name;
    Up(c.press + Vec2(-300, -200));
  }
}

TEST_F(PlaneTest, AReleaseOnTheInterfaceKeepsTheDragUntilTheNextReleaseElsewhere) {
  plane->constructMode = true;
  const Vec2 start{900, 500}, away{1300, 600}, further{1100, 400};
  Down(start);
  MoveTo(kOnButton);
  Vec3 expected = (Ground(start) - Ground(kOnButton)) / 2;
  ASSERT_EQ(target->position(), expected);

  const Quat tilted = Quat::Euler(0, 30, 0);
  planeObject->SetRotation(tilted);
  Up(kOnButton);
  EXPECT_LT(Quat::Angle(planeObject->rotation(), tilted), 1e-3f) << "the frame of that release skips the reset";

  MoveTo(away);  // button up, drag still under way
  expected = expected + (Ground(kOnButton) - Ground(away)) / 2;
  EXPECT_EQ(target->position(), expected);
  EXPECT_LT(Quat::Angle(planeObject->rotation(), Quat::identity()), 1e-3f) << "reset again";

  Down(away);
  Up(away);
  MoveTo(further);
  EXPECT_EQ(target->position(), expected) << "the release off the interface ended the drag";
}

}  // namespace
}  // namespace regolith
