// Test scene for the home: a HomeConstructor with small procedural models for every mesh number,
// a temporary data folder for the layout record, and recording analytics clients (the
// "baseBuild" elements reported are BuiltElements()).
//
// Models (all on the layer "House", index 8): a root with a ConstructElement and a body as first
// child. Tile models: the body carries the renderer and a thin floor collider. Wall, stair and
// corner models: the body holds a full-height and a half-height variant, each with a renderer and
// a collider. Door models (wall meshes 6 and 16..18): the full variant's first child holds the two
// leaves, each with its own renderer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/recording_clients.h"
#include "construction/construct_element.h"
#include "construction/home_constructor.h"
#include "construction/home_meshes.h"
#include "construction/save_home.h"
#include "core/log/capture_sink.h"
#include "core/physics/box_collider.h"
#include "core/render/mesh_renderer.h"
#include "core/scene/layers.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "support/temp_data_folder.h"

namespace regolith {
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << ToString(v); }
}  // namespace regolith

namespace regolith::home_test {

inline SceneObject* Part(SceneObject& parent, const std::string& name) {
  SceneObject* part = parent.scene().CreateObject(name, &parent);
  part->layer = kHouseLayer;
  part->SetLocalPosition(Vec3::zero());
  return part;
}

inline SceneObject* SolidPart(SceneObject& parent, const std::string& name, const Vec3& colliderSize) {
  static const MaterialPtr material = Material::Create("TestSolid");
  SceneObject* part = Part(parent, name);
  part->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  part->AddComponent<BoxCollider>(colliderSize);
  return part;
}

inline void FloorModel(SceneObject& root) {
  root.layer = kHouseLayer;
  root.AddComponent<ConstructElement>();
  SolidPart(root, "body", Vec3(6, 0.2f, 6));
}

inline void VariantModel(SceneObject& root, bool door) {
  root.layer = kHouseLayer;
  root.AddComponent<ConstructElement>();
  SceneObject* body = Part(root, "body");
  SceneObject* full = SolidPart(*body, "full", Vec3(2, 4, 2));
  // The half-height variant is off until the visibility update cuts the wall.
  SolidPart(*body, "half", Vec3(2, 2, 2))->GetComponent<MeshRenderer>()->SetEnabled(false);
  if (!door) return;
  SceneObject* leaves = Part(*full, "leaves");
  Part(*leaves, "leaf1")->AddComponent<MeshRenderer>();
  Part(*leaves, "leaf2")->AddComponent<MeshRenderer>();
}

// The four template sets, made once for the whole test program.
inline const std::vector<TempTemplatesArray>& TestTemplates() {
  static const std::vector<TempTemplatesArray> sets = [] {
    std::vector<TempTemplatesArray> out(4);
    auto add = [](TempTemplatesArray& set, std::string name, std::function<void(SceneObject&)> build) {
      set.fab.push_back(TemplateRegistry::Register({std::move(name), std::move(build)}));
    };
    for (int n = 0; n <= 4; ++n) add(out[0], "Tile" + std::to_string(n), FloorModel);
    for (int n = 0; n <= 18; ++n)
      add(out[1], "Wall" + std::to_string(n), [door = IsDoorMesh(n)](SceneObject& r) { VariantModel(r, door); });
    for (int n = 0; n <= 8; ++n)
      add(out[2], "Stair" + std::to_string(n), [](SceneObject& r) { VariantModel(r, false); });
    for (int n = 0; n <= 1; ++n)
      add(out[3], "Corner" + std::to_string(n), [](SceneObject& r) { VariantModel(r, false); });
    return out;
  }();
  return sets;
}

class HomeTest : public TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    log = std::make_unique<ScopedLogCapture>(StderrDuringCapture::Silence);
    Time::Reset();
    SaveHome::Forget();
    recording = std::make_unique<ScopedRecordingAnalytics>();
  }

  void TearDown() override {
    for (const LogLine& line : log->sink().lines())
      EXPECT_NE(line.level, LogLevel::Error) << "unexpected error: " << line.text;
    scene_.reset();
    log.reset();
    HomeConstructor::instance = nullptr;
    SaveHome::Forget();
    recording.reset();
    TempDataFolder::TearDown();
  }

  // Loads the scene with the home and runs the first frame. `configure` sets the home's scene
  // data (the stored layout is not read at start-up unless it says so); `extraScene` (a member)
  // adds other objects and systems.
  void StartHome(std::function<void(HomeConstructor&)> configure = {}) {
    scene_ = std::make_unique<Scene>();
    scene_->SetBuilder([this, configure](Scene& s) {
      if (extraScene) extraScene(s);
      SceneObject* homeObject = s.CreateObject("Home");
      auto* h = homeObject->AddComponent<HomeConstructor>();
      h->tempFabs = TestTemplates();
      h->loadSavedLayout = false;
      digFake = s.CreateObject("DigFake");
      digFakeBody = Part(*digFake, "body");
      digFakeBody->AddComponent<BoxCollider>(Vec3(2, 2, 2));
      digFake->SetActive(false);
      digReal = s.CreateObject("DigReal");
      digReal->SetActive(false);
      h->digFake = digFake;
      h->digReal = digReal;
      if (configure) configure(*h);
    });
    scene_->Load();
    Step();
  }

  std::function<void(Scene&)> extraScene;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene_->Step(1.0f / 60);
  }

  Scene& scene() { return *scene_; }
  HomeConstructor& home() { return *HomeConstructor::instance; }
  // The "baseBuild" elements reported, in order.
  std::vector<std::string> BuiltElements() const { return analytics().TrackedValues("baseBuild", "element"); }
  AnalyticsRecord& analytics() const { return recording->record(); }

  TileObject* Tile(int level, float x, float y) { return home().fl[level].Get(Vec2(x, y)); }
  WallObject* Wall(int level, float x, float y, float r) { return home().wl[level].Get(Vec3(x, y, r)); }
  StairObject* Stair(int level, float x, float y, float r) { return home().st[level].Get(Vec3(x, y, r)); }

  // Builds the floor tile at (x, y) of the current level.
  void BuildTile(float x, float y) {
    auto tile = Tile(home().currentLevel, x, y);
    ASSERT_TRUE(tile) << "no floor position at " << x << ", " << y;
    tile->Build(3);
  }
  // Builds a wall position of the current level as `kind` (the tool of that kind is chosen).
  void BuildWall(float x, float y, float r, WallType kind = WallType::Wall) {
    BuildWallOn(home().currentLevel, x, y, r, kind);
  }
  void BuildWallOn(int level, float x, float y, float r, WallType kind) {
    home().buildType = BuildType::Wall;
    home().wallType = kind;
    auto wall = Wall(level, x, y, r);
    ASSERT_TRUE(wall) << "no wall position " << x << ", " << y << ", " << r;
    wall->Build(3);
  }
  // Builds every tile in `cells`, then every wall position of their building with plain walls,
  // the door at `door` (when given) with the door kind.
  void BuildRoom(const std::vector<Vec2>& cells, const Vec3* door = nullptr) {
    const int level = home().currentLevel;
    for (const Vec2& c : cells) BuildTile(c.x, c.y);
    const auto& walls = Tile(level, cells[0].x, cells[0].y)->building->GetWalls();
    std::vector<Vec3> keys;
    for (const auto& w : walls) keys.push_back(w->key);
    for (const Vec3& k : keys) {
      if (Wall(level, k.x, k.y, k.z)->state > 0) continue;
      BuildWallOn(level, k.x, k.y, k.z, door && ExactEqual(*door, k) ? WallType::Door : WallType::Wall);
    }
  }

  // The object carrying the collider a tap on the piece's model would hit.
  static SceneObject& ColliderOf(const ConstructObject& piece) {
    SceneObject* body = piece.obj->GetChild(0);
    return body->childCount() > 0 ? *body->GetChild(0) : *body;
  }

  std::unique_ptr<ScopedLogCapture> log;
  std::unique_ptr<ScopedRecordingAnalytics> recording;
  SceneObject* digFake = nullptr;
  SceneObject* digFakeBody = nullptr;
  SceneObject* digReal = nullptr;

 private:
  std::unique_ptr<Scene> scene_;
};

template <class List>
std::vector<Vec3> KeysOf(const List& pieces) {
  std::vector<Vec3> keys;
  for (const auto& p : pieces) keys.push_back(p->key);
  return keys;
}

}  // namespace regolith::home_test
