// The game's own home models in the real game scene: they have the structure the home's rules
// switch, a built stair carries the player up and the shown level follows, and a built door
// opens for the player walking through it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "construction/construct_element.h"
#include "construction/level_switch_stair.h"
#include "construction/sliding_door.h"
#include "content/game_home_fixture.h"
#include "content/home_models.h"
#include "core/audio/audio_system.h"
#include "core/audio/recording_audio_device.h"
#include "core/render/mesh_renderer.h"
#include "core/scene/layers.h"

namespace regolith {
namespace {

using game_home::GameHomeTest;
using HomeContentTest = GameHomeTest;

// The first test makes a copy of each listed home template, checks its child objects and
// components, and destroys it before the next. The other two build a room through the fixture, set
// the level and call ChangeLevel, step so the scene catches up, and then walk the player through
// it. Drawable accepts null, so a missing child fails an expectation instead of crashing. It
// ignores whether the renderer is enabled, so hidden variants pass as well.
bool Drawable(const SceneObject* o) {
  auto* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
  return r && r->mesh && r->mesh->triangleCount() > 0 && r->sharedMaterial();
}

TEST_F(HomeContentTest, EveryModelHasTheStructureTheHomesRulesSwitch) {
  const auto& sets = HomeTemplateSets();
  ASSERT_EQ(sets.size(), 4u);
  // One row of mesh numbers for each template set, matched by position, which is why the set count
  // is asserted first. Numbers left out, such as 1 and 2 in the third row, are not checked.
  const std::vector<std::vector<int>> used = {
      {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, {0, 3, 4, 7, 8}, {0, 1}};
  for (size_t set = 0; set < sets.size(); ++set)
    for (int n : used[set]) {
      SCOPED_TRACE(::testing::Message() << "set " << set << " mesh " << n);
      // Asserted before the number is used as an index, since reading past the end of fab would be
      // undefined.
      ASSERT_LT(static_cast<size_t>(n), sets[set].fab.size());
      ASSERT_NE(TemplateRegistry::Find(sets[set].fab[static_cast<size_t>(n)]), nullptr);
      SceneObject* model = scene->Instantiate(sets[set].fab[static_cast<size_t>(n)]);
      EXPECT_NE(model->GetComponent<ConstructElement>(), nullptr);
      EXPECT_EQ(model->layer, kHouseLayer);
      SceneObject* body = model->GetChild(0);
      ASSERT_NE(body, nullptr);
      // In these sets the body only groups two children, full height at index 0 and half height at
      // index 1; in the others the body itself is drawn.
      const bool variants = set == 1 || set == 3;
      if (variants) {
        ASSERT_GE(body->childCount(), 2);
        EXPECT_TRUE(Drawable(body->GetChild(0))) << "full-height variant";
        EXPECT_TRUE(Drawable(body->GetChild(1))) << "half-height variant";
        EXPECT_TRUE(body->GetChild(0)->GetComponent<MeshRenderer>()->enabled());
        EXPECT_FALSE(body->GetChild(1)->GetComponent<MeshRenderer>()->enabled()) << "half starts hidden";
      } else {
        EXPECT_TRUE(Drawable(body)) << "the main renderer is on the body";
      }
      // Within set 1 this picks meshes 6, 16, 17 and 18 from the list above.
      const bool door = set == 1 && (n == 6 || n >= 16);
      if (door) {
        // The leaves hang under the full-height variant, so the path is body, variant, then the
        // leaves' parent.
        SceneObject* leaves = body->GetChild(0)->GetChild(0);
        ASSERT_NE(leaves, nullptr);
        ASSERT_EQ(leaves->childCount(), 2);
        for (int leaf = 0; leaf < 2; ++leaf) {
          EXPECT_TRUE(Drawable(leaves->GetChild(leaf)));
          EXPECT_NE(leaves->GetChild(leaf)->GetComponent<DoorHori>(), nullptr);
        }
        EXPECT_NE(model->GetComponentInChildren<HoriDoorManager>(), nullptr);
      }
      if (set == 2 && n == 3) {
        EXPECT_NE(model->GetComponentInChildren<LevelSwitchStair>(), nullptr);
      }
      // Removed at once, because no frame is stepped in this loop and the copies would otherwise
      // pile up in one place.
      scene->DestroyImmediate(model);
    }
}

TEST_F(HomeContentTest, AStairCarriesThePlayerUpAndTheShownLevelFollows) {
  BuildRoom(0, {Vec2(0, 0), Vec2(1, 0), Vec2(2, 0)});
  ASSERT_EQ(home().currentLevel, 1) << "finishing the row moves the editor up";
  home().fl[1].Get(Vec2(2, 0))->Build(3);  // somewhere to step off at the top
  home().tileType = TileType::Stair;
  // The key holds the cell in x and y and the rotation in degrees in z: cell (1, 0) at 0 degrees,
  // rising toward +x.
  auto stair = home().st[0].Get(Vec3(1, 0, 0));
  ASSERT_TRUE(stair);
  stair->Build(3);
  // Finishing the row left the level at 1. Going back to 0 means the 1 expected at the end has to
  // come from the player's climb.
  home().currentLevel = 0;
  home().ChangeLevel();
  Step(2);

  // Checked before walking, so a stair without walkable steps is reported here and not as a failed
  // climb. The point is over the middle of the stair's cell, which spans x 2.25 to 6.75.
  ASSERT_TRUE(MeshHasGroundNear(Vec3(4.5f, 1.5f, -24))) << "the steps";
  // From the west end of the row, up the stair (it rises toward +x) onto the level-1 floor.
  player->SetPosition(Vec3(0.6f, 0.3f, -24));
  Step(2);
  // Three units a second for three seconds could reach x 9.6 from 0.6, which leaves some slack
  // over the 7.0 expected below, just past the stair's high end at 6.75.
  Walk(Vec3(3, 0, 0), 3.0f);
  EXPECT_GT(player->position().y, 2.8f) << "on the upper floor, at " << ToString(player->position());
  EXPECT_GT(player->position().x, 7.0f);
  EXPECT_TRUE(log->sink().Contains("ff ")) << "leaving the stair's volume reports the position";
  EXPECT_EQ(home().currentLevel, 1) << "the level the player stands on is shown";
}

TEST_F(HomeContentTest, ABuiltDoorOpensForThePlayerWalkingThroughIt) {
  const Vec3 doorKey(0, -1, 270);  // the south side of cell (0, 0)
  BuildRoom(0, {Vec2(0, 0)}, {{doorKey, WallType::Door}});
  home().currentLevel = 3;
  home().ChangeLevel();
  Step(2);
  // The door's wall stands at z -26.25, so the player starts 3.25 in front of it. The walk covers
  // at most 7.5 units, to z -22, short of the opposite wall's line at -21.75.
  player->SetPosition(Vec3(0, 0.3f, -29.5f));
  Step(2);
  Walk(Vec3(0, 0, 3), 2.5f);
  EXPECT_GT(player->position().z, -25.0f) << "inside the room, at " << ToString(player->position());
  // The cast gives null for any other kind of device, so the assertion comes before the count is
  // read.
  auto* sounds = dynamic_cast<RecordingAudioDevice*>(scene->GetSystem<AudioSystem>()->device());
  ASSERT_NE(sounds, nullptr);
  // A minimum rather than an exact count, since the leaves may move again during the walk.
  EXPECT_GE(sounds->Count("DoorSlide"), 2) << "each leaf plays its sound as it starts to move";
}

}  // namespace
}  // namespace regolith
