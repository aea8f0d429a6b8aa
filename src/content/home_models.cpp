#include "content/home_models.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "construction/construct_element.h"
#include "construction/home_meshes.h"
#include "construction/home_metrics.h"
#include "construction/level_switch_stair.h"
#include "construction/sliding_door.h"
#include "content/mesh_builder.h"
#include "content/palette.h"
#include "content/sounds.h"
#include "content/turret_models.h"
#include "core/audio/audio_source.h"
#include "core/math/mathf.h"
#include "core/navigation/nav_mesh_ground.h"
#include "core/navigation/nav_mesh_obstacle.h"
#include "core/physics/box_collider.h"
#include "core/render/material.h"
#include "core/render/mesh_renderer.h"
#include "core/scene/layers.h"
#include "core/scene/scene.h"

namespace regolith {

namespace {

constexpr float kCell = home_metrics::kCellSize;
constexpr float kStorey = home_metrics::kStoreyHeight;
constexpr float kHalfCell = kCell / 2;
constexpr float kWallThick = 0.4f;
constexpr float kHalfHeight = 1.4f;    // the cut-away height of near walls
constexpr float kDoorwayWidth = 1.6f;  // the doorway trigger along the wall; the opening is 2.4

// --- shared resources

const MaterialPtr& SolidMaterial() {
  static MaterialPtr m = Material::Create("HomeSolid", Color::white());
  return m;
}

MaterialPtr MarkerMaterial(const Color& c) {
  MaterialPtr m = Material::Create("HomeMarker", c);
  m->transparent = true;
  m->EnableKeyword("_EMISSION");
  m->emissionColor = Color(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1);
  return m;
}
const MaterialPtr& AvailableMaterial() {
  static MaterialPtr m = MarkerMaterial(palette::kMarkerAvailable);
  return m;
}
const MaterialPtr& SelectedMaterial() {
  static MaterialPtr m = MarkerMaterial(palette::kMarkerSelected);
  return m;
}
const MaterialPtr& RedMaterial() {
  static MaterialPtr m = MarkerMaterial(palette::kMarkerRed);
  return m;
}

// --- object helpers

SceneObject* Child(SceneObject& parent, const char* name) {
  SceneObject* o = parent.scene().CreateObject(name, &parent);
  o->layer = parent.layer;
  return o;
}

void Draw(SceneObject& o, const MeshPtr& mesh, const MaterialPtr& material, bool shadows = true) {
  auto* r = o.AddComponent<MeshRenderer>(mesh, material);
  r->shadowCasting = shadows;
}

void Solid(SceneObject& o, const Vec3& center, const Vec3& size) {
  auto* c = o.AddComponent<BoxCollider>(size);
  c->SetCenter(center);
}

// Walkable ground for the navigation mesh over the same box as a collider: a built floor, a
// stair's ramp and the steps under it.
void Ground(SceneObject& o, const Vec3& center, const Vec3& size) {
  auto* g = o.AddComponent<NavMeshGround>();
  g->center = center;
  g->size = size;
}

SceneObject* PieceRoot(SceneObject& root) {
  root.layer = kHouseLayer;
  root.AddComponent<ConstructElement>();
  return Child(root, "Body");
}

// --- meshes (made once, shared by every copy)

// Faces of neighbouring parts never share a plane facing the same way (they would flicker where
// they overlap): the slabs, glass and door posts stop under the top trim, the sills stand a
// little proud of the slab below them, and the slabs and the base end inside the door posts.
// What stands on a floor reaches a little below it, so that on an upper level its bottom never
// lies in the plane of the floor's underside (the ceiling below).
constexpr float kProud = 0.02f;
constexpr float kFoot = -kProud;
constexpr float kJambInset = 0.05f;

MeshPtr WallMesh(WallType kind, float height) {
  MeshBuilder b;
  const float x0 = kHalfCell - kWallThick / 2, x1 = kHalfCell + kWallThick / 2;
  const bool full = height >= kStorey;
  const float top = full ? kStorey : height;
  const float trimBottom = full ? kStorey - 0.15f : height - 0.08f;
  auto slab = [&](float z0, float z1, float y0, float y1, const Color& c) {
    if (y1 > trimBottom) y1 = trimBottom;
    if (y1 > y0) b.BoxMinMax(Vec3(x0, y0, z0), Vec3(x1, y1, z1), c);
  };
  struct Hole {
    float z0, z1, y0, y1;
  };
  const std::array<Hole, 4> holes = {Hole{0, 0, 0, 0}, Hole{-0.8f, 0.8f, 1.6f, 2.8f}, Hole{-2.2f, 2.2f, 1.0f, 3.3f},
                                     Hole{-1.2f, 1.2f, 0.0f, 3.0f}};
  const Hole h = holes[static_cast<size_t>(kind)];
  const bool door = kind == WallType::Door;
  if (kind == WallType::Wall) {
    slab(-kHalfCell, kHalfCell, 0.3f, trimBottom, palette::kWall);
  } else {
    const float sideZ0 = door ? h.z0 - kJambInset : h.z0;
    const float sideZ1 = door ? h.z1 + kJambInset : h.z1;
    slab(-kHalfCell, kHalfCell, 0.3f, h.y0, palette::kWall);
    slab(-kHalfCell, kHalfCell, h.y1, trimBottom, palette::kWall);
    slab(-kHalfCell, sideZ0, std::max(h.y0, 0.3f), h.y1, palette::kWall);
    slab(sideZ1, kHalfCell, std::max(h.y0, 0.3f), h.y1, palette::kWall);
    if (!door && trimBottom > h.y0) {  // glass, sill and frame
      b.BoxMinMax(Vec3(kHalfCell - 0.05f, h.y0, h.z0), Vec3(kHalfCell + 0.05f, std::min(h.y1, trimBottom), h.z1),
                  palette::kGlass);
      b.BoxMinMax(Vec3(x0 - 0.1f, h.y0 - 0.1f, h.z0 - 0.1f), Vec3(x1 + 0.1f, h.y0 + kProud, h.z1 + 0.1f),
                  palette::kTrim);
    }
    if (door) {  // door posts
      const float postTop = std::min(h.y1, trimBottom);
      b.BoxMinMax(Vec3(x0 - 0.1f, kFoot, h.z0 - 0.15f), Vec3(x1 + 0.1f, postTop, h.z0), palette::kTrim);
      b.BoxMinMax(Vec3(x0 - 0.1f, kFoot, h.z1), Vec3(x1 + 0.1f, postTop, h.z1 + 0.15f), palette::kTrim);
    }
  }
  // The base runs under the whole wall, but not across a doorway. It is a little narrower than
  // the top trim, so that its foot stands inside the trim of a wall below without a shared face.
  const float b0 = x0 - 0.04f, b1 = x1 + 0.04f;
  if (door) {
    b.BoxMinMax(Vec3(b0, kFoot, -kHalfCell), Vec3(b1, 0.3f, h.z0 - kJambInset), palette::kWallBase);
    b.BoxMinMax(Vec3(b0, kFoot, h.z1 + kJambInset), Vec3(b1, 0.3f, kHalfCell), palette::kWallBase);
  } else {
    b.BoxMinMax(Vec3(b0, kFoot, -kHalfCell), Vec3(b1, 0.3f, kHalfCell), palette::kWallBase);
  }
  b.BoxMinMax(Vec3(x0 - 0.05f, trimBottom, -kHalfCell), Vec3(x1 + 0.05f, top, kHalfCell), palette::kTrim);
  return b.Build("Wall");
}

const MeshPtr& WallMeshCached(WallType kind, bool full) {
  static std::array<std::array<MeshPtr, 2>, 4> cache;
  MeshPtr& slot = cache[static_cast<size_t>(kind)][full ? 1 : 0];
  if (!slot) slot = WallMesh(kind, full ? kStorey : kHalfHeight);
  return slot;
}

const MeshPtr& WallMarkerMesh(bool full) {
  static std::array<MeshPtr, 2> cache;
  MeshPtr& slot = cache[full ? 1 : 0];
  if (!slot)
    slot = MeshBuilder()
               .BoxMinMax(Vec3(kHalfCell - 0.3f, 0, -kHalfCell + 0.2f),
                          Vec3(kHalfCell + 0.3f, full ? kStorey - 0.4f : kHalfHeight, kHalfCell - 0.2f), Color::white())
               .Build("WallMarker");
  return slot;
}

const MeshPtr& FloorMesh() {
  static MeshPtr m = MeshBuilder()
                         .BoxMinMax(Vec3(-kHalfCell, 0, -kHalfCell), Vec3(kHalfCell, 0.2f, kHalfCell), palette::kFloor)
                         .BoxMinMax(Vec3(-2.4f, 0.2f, -2.4f), Vec3(2.4f, 0.24f, 2.4f), palette::kFloorInset)
                         .Build("Floor");
  return m;
}

const MeshPtr& RoofMesh() {
  static MeshPtr m = MeshBuilder()
                         .BoxMinMax(Vec3(-kHalfCell, kStorey - 0.25f, -kHalfCell),
                                    Vec3(kHalfCell, kStorey - 0.02f, kHalfCell), palette::kRoof)
                         .Build("Roof");
  return m;
}

const MeshPtr& TileMarkerMesh() {
  static MeshPtr m =
      MeshBuilder().BoxMinMax(Vec3(-2.7f, 0.02f, -2.7f), Vec3(2.7f, 0.16f, 2.7f), Color::white()).Build("TileMarker");
  return m;
}

// A flight of steps rising along +x from the cell's -x edge to its +x edge.
const MeshPtr& StairMesh(bool marker) {
  static std::array<MeshPtr, 2> cache;
  MeshPtr& slot = cache[marker ? 1 : 0];
  if (slot) return slot;
  MeshBuilder b;
  const int steps = 10;
  const float run = kCell / steps, rise = kStorey / steps;
  for (int i = 0; i < steps; ++i) {
    float x0 = -kHalfCell + run * static_cast<float>(i);
    float top = rise * static_cast<float>(i + 1);
    b.BoxMinMax(Vec3(x0, marker ? top - 0.12f : kFoot, -1.4f), Vec3(x0 + run, top, 1.4f),
                marker ? Color::white() : (i % 2 ? palette::kStep : palette::kStepAlt));
  }
  if (!marker) {
    b.BoxMinMax(Vec3(-kHalfCell, kFoot, -1.5f), Vec3(kHalfCell, kStorey, -1.4f), palette::kTrim);
    b.BoxMinMax(Vec3(-kHalfCell, kFoot, 1.4f), Vec3(kHalfCell, kStorey, 1.5f), palette::kTrim);
  }
  slot = b.Build(marker ? "StairMarker" : "Stair");
  return slot;
}

// Steps against a wall: inside the built cell, along the wall (the +x edge before the turn).
const MeshPtr& WallStairMesh() {
  static MeshPtr m = [] {
    MeshBuilder b;
    const int steps = 8;
    for (int i = 0; i < steps; ++i) {
      float z0 = -kHalfCell + 0.3f + 0.675f * static_cast<float>(i);
      const float top = 0.45f * static_cast<float>(i + 1);
      b.BoxMinMax(Vec3(kHalfCell + 0.2f, kFoot, z0), Vec3(kHalfCell + 1.8f, top, z0 + 0.675f),
                  i % 2 ? palette::kStep : palette::kStepAlt);
    }
    return b.Build("WallStair");
  }();
  return m;
}

const MeshPtr& CornerMesh(bool outer, bool full) {
  static std::array<MeshPtr, 4> cache;
  MeshPtr& slot = cache[(outer ? 2 : 0) + (full ? 1 : 0)];
  if (slot) return slot;
  const float w = outer ? 0.75f : 0.6f;
  const float h = full ? kStorey : kHalfHeight;
  // The cap stands a little above the walls' top trims, which meet inside it, and the post ends
  // inside the cap: no two top faces share a plane.
  slot = MeshBuilder()
             .BoxMinMax(Vec3(kHalfCell - w / 2, kFoot, kHalfCell - w / 2),
                        Vec3(kHalfCell + w / 2, h - 0.06f, kHalfCell + w / 2), palette::kCorner)
             .BoxMinMax(Vec3(kHalfCell - w / 2 - 0.05f, h - 0.12f, kHalfCell - w / 2 - 0.05f),
                        Vec3(kHalfCell + w / 2 + 0.05f, h + kProud, kHalfCell + w / 2 + 0.05f), palette::kTrim)
             .Build(outer ? "OuterCorner" : "InnerCorner");
  return slot;
}

const MeshPtr& TurretMesh(bool marker) {
  static std::array<MeshPtr, 2> cache;
  MeshPtr& slot = cache[marker ? 1 : 0];
  if (slot) return slot;
  MeshBuilder b;
  if (marker) {
    b.Cylinder(Vec3(0, 0.6f, 0), 1.3f, 1.2f, Color::white(), 20);
  } else {
    b.Cylinder(Vec3(0, 0.3f, 0), 1.4f, 0.6f, palette::kTurretBase, 20);
    b.Cylinder(Vec3(0, 1.3f, 0), 0.45f, 1.6f, palette::kTurretBase, 12);
  }
  slot = b.Build(marker ? "TurretMarker" : "TurretBase");
  return slot;
}

const MeshPtr& TurretHeadMesh() {
  static MeshPtr m = MeshBuilder()
                         .Box(Vec3(0, 0, 0), Vec3(1.6f, 1.0f, 1.6f), palette::kTurretHead)
                         .Cylinder(Vec3(0, 0.05f, 1.4f), 0.18f, 1.6f, palette::kTrim, 10, Quat::Euler(90, 0, 0))
                         .Box(Vec3(0, 0.6f, -0.3f), Vec3(0.4f, 0.3f, 0.4f), palette::kLamp)
                         .Build("TurretHead");
  return m;
}

const MeshPtr& DoorLeafMesh() {
  // One leaf, 1.2 wide (along its own x), 3 high, centred on its own origin at the bottom.
  static MeshPtr m = MeshBuilder()
                         .BoxMinMax(Vec3(-0.6f, 0, -0.08f), Vec3(0.6f, 3.0f, 0.08f), palette::kDoorLeaf)
                         .BoxMinMax(Vec3(-0.45f, 1.9f, -0.1f), Vec3(0.45f, 2.6f, 0.1f), palette::kGlass)
                         .Build("DoorLeaf");
  return m;
}

// --- piece builders

// The floor slab (or a marker of its place); returns the model's body.
SceneObject* TileModel(SceneObject& root, const MeshPtr& mesh, const MaterialPtr& material) {
  SceneObject* body = PieceRoot(root);
  Draw(*body, mesh, material, material == SolidMaterial());
  Solid(*body, Vec3(0, 0.1f, 0), Vec3(kCell, 0.2f, kCell));
  return body;
}

// A built floor is walkable ground at its top, on every level.
void FloorModel(SceneObject& root) {
  Ground(*TileModel(root, FloorMesh(), SolidMaterial()), Vec3(0, 0.1f, 0), Vec3(kCell, 0.2f, kCell));
}

// The roof of a room is the floor of the storey above around the rooms built there: walkable
// ground at its top, a step below an upper floor's top, as a floor is.
void RoofModel(SceneObject& root) {
  SceneObject* body = PieceRoot(root);
  Draw(*body, RoofMesh(), SolidMaterial());
  Solid(*body, Vec3(0, kStorey - 0.13f, 0), Vec3(kCell, 0.23f, kCell));
  Ground(*body, Vec3(0, kStorey - 0.13f, 0), Vec3(kCell, 0.23f, kCell));
}

void WallMarkerModel(SceneObject& root, const MaterialPtr& material) {
  SceneObject* body = PieceRoot(root);
  SceneObject* full = Child(*body, "Full");
  Draw(*full, WallMarkerMesh(true), material, false);
  Solid(*full, Vec3(kHalfCell, kStorey / 2, 0), Vec3(0.8f, kStorey, kCell - 0.4f));
  SceneObject* half = Child(*body, "Half");
  Draw(*half, WallMarkerMesh(false), material, false);
  half->GetComponent<MeshRenderer>()->SetEnabled(false);
}

void AddDoorLeaves(SceneObject& frame) {
  SceneObject* leaves = Child(frame, "Leaves");
  leaves->SetLocalPosition(Vec3(kHalfCell, 0, 0));
  auto* manager = [&] {
    SceneObject* doorway = Child(frame, "Doorway");
    doorway->layer = kIgnoreRaycastLayer;  // taps and level rays pass through it
    doorway->SetLocalPosition(Vec3(kHalfCell, 1.5f, 0));
    // Deep enough on both sides that the leaves are open before a walker reaches them; narrower
    // than the opening, so that only someone who can pass through it touches the volume, not
    // someone standing by the wall beside the door.
    auto* trigger = doorway->AddComponent<BoxCollider>(Vec3(4.0f, 3.0f, kDoorwayWidth));
    trigger->SetIsTrigger(true);
    return doorway->AddComponent<HoriDoorManager>();
  }();
  // Each leaf slides along its own x axis toward the wall beside the doorway: the left leaf's
  // x points along +z, the right leaf's along -z, so opening (a negative slide) moves them apart.
  const std::array<float, 2> sides = {-0.6f, 0.6f};
  for (size_t i = 0; i < sides.size(); ++i) {
    SceneObject* leaf = Child(*leaves, i == 0 ? "Leaf1" : "Leaf2");
    leaf->SetLocalPosition(Vec3(0, 0, sides[i]));
    leaf->SetLocalRotation(Quat::Euler(0, i == 0 ? -90.0f : 90.0f, 0));
    Draw(*leaf, DoorLeafMesh(), SolidMaterial());
    // Static colliders that move with the leaf: with no rigid body the leaves are no movers, so
    // they never touch off their own doorway.
    Solid(*leaf, Vec3(0, 1.5f, 0), Vec3(1.2f, 3.0f, 0.16f));
    auto* door = leaf->AddComponent<DoorHori>();
    door->translateValue = 1.15f;
    door->easeTime = 0.6f;
    door->ease = OTweenEase::CubicOut;
    door->waitTime = 2.0f;
    leaf->AddComponent<AudioSource>()->clip = DoorSlideSound();
    (i == 0 ? manager->door1 : manager->door2) = door;
  }
}

void WallModel(SceneObject& root, WallType kind) {
  SceneObject* body = PieceRoot(root);
  SceneObject* full = Child(*body, "Full");
  Draw(*full, WallMeshCached(kind, true), SolidMaterial());
  if (kind == WallType::Door) {
    // A door frame blocks beside and above its doorway; the leaves close the opening.
    const float side = kHalfCell - 1.2f;
    Solid(*full, Vec3(kHalfCell, kStorey / 2, -kHalfCell + side / 2), Vec3(kWallThick, kStorey, side));
    Solid(*full, Vec3(kHalfCell, kStorey / 2, kHalfCell - side / 2), Vec3(kWallThick, kStorey, side));
    Solid(*full, Vec3(kHalfCell, 3.5f, 0), Vec3(kWallThick, 1.0f, 2.4f));
  } else {
    Solid(*full, Vec3(kHalfCell, kStorey / 2, 0), Vec3(kWallThick, kStorey, kCell));
  }
  SceneObject* half = Child(*body, "Half");
  Draw(*half, WallMeshCached(kind, false), SolidMaterial());
  half->GetComponent<MeshRenderer>()->SetEnabled(false);
  if (kind == WallType::Door) {
    // Frame posts block, the doorway stays open for walkers.
    for (float z : {-2.1f, 2.1f}) {
      SceneObject* post = Child(*body, "DoorPost");
      auto* ob = post->AddComponent<NavMeshObstacle>();
      ob->center = Vec3(kHalfCell, kStorey / 2, z);
      ob->size = Vec3(kWallThick, kStorey, 1.8f);
    }
    AddDoorLeaves(*full);
  } else {
    auto* ob = full->AddComponent<NavMeshObstacle>();
    ob->center = Vec3(kHalfCell, kStorey / 2, 0);
    ob->size = Vec3(kWallThick, kStorey, kCell);
  }
}

// What a flight of steps is made of: only something to tap (a marker), steps that block as they
// look, or steps that are also walkable navigation ground.
enum class Flight { Marker, Solid, Walkable };

// The colliders of a flight of `steps` steps on `body`, rising along +x (or +z) from the floor at
// `foot` over `length` to `rise`, `width` wide: the ramp a walker climbs, laid over the steps'
// nosings, and, for a solid flight, boxes filling the steps under the ramp, so that nobody walks
// under it or into its high end. A walkable flight lays the same boxes, `groundWidth` wide, as
// navigation ground: the ramp's top joins the floor below to the floor above, and the fill under
// it leaves no room to walk beneath. (Colliders stay within two levels of the model's root, where
// a tap finds the piece.)
void FlightColliders(SceneObject& body, const Vec3& foot, bool alongZ, int steps, float length, float rise, float width,
                     Flight flight, float groundWidth = 0) {
  constexpr float kThickness = 0.3f;
  constexpr float kOverNosings = 0.03f;
  const float slope = rise / length;
  const float angle = std::atan2(rise, length) * Mathf::Rad2Deg;
  const float halfDepth = kThickness / 2 / std::cos(std::atan(slope));  // of the ramp, measured straight up
  const Vec3 run = alongZ ? Vec3::forward() : Vec3::right();
  // A size given along the run, up, and across.
  auto sized = [alongZ](float along, float up, float across) {
    return alongZ ? Vec3(across, up, along) : Vec3(along, up, across);
  };
  const Vec3 middle = foot + run * (length / 2);
  SceneObject* ramp = Child(body, "Ramp");
  ramp->SetLocalPosition(middle + Vec3(0, rise / 2 + kOverNosings - halfDepth, 0));
  ramp->SetLocalRotation(alongZ ? Quat::Euler(-angle, 0, 0) : Quat::Euler(0, 0, angle));
  auto solid = [&](SceneObject& o, const Vec3& center, const Vec3& size) {
    Solid(o, center, size);
    if (flight != Flight::Walkable) return;
    Vec3 ground = size;
    (alongZ ? ground.x : ground.z) = groundWidth;
    Ground(o, center, ground);
  };
  solid(*ramp, Vec3::zero(), sized(std::sqrt(length * length + rise * rise), kThickness, width));
  if (flight == Flight::Marker) return;
  const float tread = length / static_cast<float>(steps);
  for (int i = 0; i + 1 < steps; i += 2) {  // a box under each pair of steps, up to the ramp's underside
    const float from = tread * static_cast<float>(i);
    const float height = slope * from + kOverNosings - 2 * halfDepth;
    if (height <= 0) continue;
    solid(body, foot + run * (from + tread) + Vec3(0, height / 2, 0), sized(2 * tread, height, width));
  }
}

void StairModel(SceneObject& root, bool marker) {
  SceneObject* body = PieceRoot(root);
  Draw(*body, StairMesh(marker), marker ? AvailableMaterial() : SolidMaterial(), !marker);
  // A marker only needs something to tap. The ground reaches under the side plates, so the edges
  // of the way up are where their obstacles carve it: a drop beside the steps would cost another
  // voxel on each side (the mesh drops a ledge's cell before it keeps the agent's clearance).
  FlightColliders(*body, Vec3(-kHalfCell, 0, 0), false, 10, kCell, kStorey, 2.8f,
                  marker ? Flight::Marker : Flight::Walkable, 2 * (1.4f + kWallThick));
  if (marker) return;
  // The side plates block the whole storey, as they look; for the navigation mesh each is an
  // obstacle from its inner face outwards, a wall's thickness wide so that its carve always
  // takes whole voxels (a plate's own 0.1 could fall between them).
  for (float side : {-1.0f, 1.0f}) {
    Solid(*body, Vec3(0, kStorey / 2, side * 1.45f), Vec3(kCell, kStorey, 0.1f));
    SceneObject* plate = Child(*body, "SidePlate");
    auto* obstacle = plate->AddComponent<NavMeshObstacle>();
    obstacle->center = Vec3(0, kStorey / 2, side * (1.4f + kWallThick / 2));
    obstacle->size = Vec3(kCell, kStorey, kWallThick);
  }
  SceneObject* trigger = Child(*body, "LevelSwitch");
  trigger->layer = kIgnoreRaycastLayer;
  trigger->SetLocalPosition(Vec3(0, kStorey / 2, 0));
  // The whole cell, from the floor to just over the next level: whoever is on the steps is inside
  // it, and the shown level follows where they step off.
  trigger->AddComponent<BoxCollider>(Vec3(kCell, kStorey + 1, kCell))->SetIsTrigger(true);
  trigger->AddComponent<LevelSwitchStair>();
}

void WallStairModel(SceneObject& root) {
  SceneObject* body = PieceRoot(root);
  Draw(*body, WallStairMesh(), SolidMaterial());
  // The steps rise along +z beside the wall, into the ceiling, not to a floor: under it the
  // player's body has headroom over the first two steps only, whose low end stands against the
  // cell's wall. There is no way up to speak of, so for the navigation mesh they are an obstacle,
  // not ground, and block as they look.
  FlightColliders(*body, Vec3(kHalfCell + 1.0f, 0, -kHalfCell + 0.3f), true, 8, kCell - 0.6f, 3.6f, 1.6f,
                  Flight::Solid);
  auto* obstacle = body->AddComponent<NavMeshObstacle>();
  obstacle->center = Vec3(kHalfCell + 1.0f, 1.8f, 0);
  obstacle->size = Vec3(1.6f, 3.6f, kCell - 0.6f);
}

void TurretModel(SceneObject& root, bool marker) {
  SceneObject* body = PieceRoot(root);
  Draw(*body, TurretMesh(marker), marker ? AvailableMaterial() : SolidMaterial(), !marker);
  Solid(*body, Vec3(0, marker ? 0.6f : 1.2f, 0), Vec3(2.8f, marker ? 1.2f : 2.4f, 2.8f));
  if (marker) return;
  SceneObject* head = Child(*body, "Head");
  head->SetLocalPosition(Vec3(0, 2.4f, 0));
  Draw(*head, TurretHeadMesh(), SolidMaterial());
  SceneObject* muzzle = Child(*head, "Muzzle");
  muzzle->SetLocalPosition(Vec3(0, 0.05f, 2.3f));
  ArmHomeTurret(root, *head, *muzzle);
}

void CornerModel(SceneObject& root, bool outer) {
  SceneObject* body = PieceRoot(root);
  SceneObject* full = Child(*body, "Full");
  Draw(*full, CornerMesh(outer, true), SolidMaterial());
  Solid(*full, Vec3(kHalfCell, kStorey / 2, kHalfCell), Vec3(0.75f, kStorey, 0.75f));
  SceneObject* half = Child(*body, "Half");
  Draw(*half, CornerMesh(outer, false), SolidMaterial());
  half->GetComponent<MeshRenderer>()->SetEnabled(false);
}

TemplateId Add(std::string name, std::function<void(SceneObject&)> build) {
  return TemplateRegistry::Register({std::move(name), std::move(build)});
}

}  // namespace

const std::vector<TempTemplatesArray>& HomeTemplateSets() {
  static const std::vector<TempTemplatesArray> sets = [] {
    std::vector<TempTemplatesArray> s(kTemplateSetCount);
    TempTemplatesArray& tiles = s[kTileSet];
    TempTemplatesArray& walls = s[kWallSet];
    TempTemplatesArray& stairs = s[kStairSet];
    TempTemplatesArray& corners = s[kCornerSet];
    // Tiles: the three markers, the built floor, the roof.
    tiles.fab = {Add("FloorMarker", [](SceneObject& r) { TileModel(r, TileMarkerMesh(), AvailableMaterial()); }),
                 Add("FloorSelected", [](SceneObject& r) { TileModel(r, TileMarkerMesh(), SelectedMaterial()); }),
                 Add("FloorBlocked", [](SceneObject& r) { TileModel(r, TileMarkerMesh(), RedMaterial()); }),
                 Add("Floor", FloorModel), Add("Roof", RoofModel)};
    // Walls: the three markers, the four kinds, then each kind joined to neighbours by mask 1-3.
    walls.fab = {Add("WallMarker", [](SceneObject& r) { WallMarkerModel(r, AvailableMaterial()); }),
                 Add("WallSelected", [](SceneObject& r) { WallMarkerModel(r, SelectedMaterial()); }),
                 Add("WallBlocked", [](SceneObject& r) { WallMarkerModel(r, RedMaterial()); })};
    walls.fab.resize(kWallMeshCount);
    for (WallType kind : kWallTypes) {
      const std::string name = ToString(kind);
      walls.fab[static_cast<size_t>(WallMeshFor(kind, 0))] = Add(name, [kind](SceneObject& r) { WallModel(r, kind); });
      for (int mask = 1; mask <= 3; ++mask)
        walls.fab[static_cast<size_t>(WallMeshFor(kind, mask))] =
            Add(name + "Joined" + std::to_string(mask), [kind](SceneObject& r) { WallModel(r, kind); });
    }
    // Stairs and turrets.
    stairs.fab.assign(kStairMeshCount, TemplateId{});
    stairs.fab[kStairMarkerMesh] = Add("StairMarker", [](SceneObject& r) { StairModel(r, true); });
    stairs.fab[kStairMesh] = Add("Stair", [](SceneObject& r) { StairModel(r, false); });
    stairs.fab[kTurretMarkerMesh] = Add("TurretMarker", [](SceneObject& r) { TurretModel(r, true); });
    stairs.fab[kTurretMesh] = Add("Turret", [](SceneObject& r) { TurretModel(r, false); });
    stairs.fab[kStairAtWallMesh] = Add("WallStair", WallStairModel);
    // Corners: outer, inner.
    corners.fab = {Add("OuterCorner", [](SceneObject& r) { CornerModel(r, true); }),
                   Add("InnerCorner", [](SceneObject& r) { CornerModel(r, false); })};
    return s;
  }();
  return sets;
}

TemplateId DiggerMarkerTemplate() {
  static const TemplateId t =
      TemplateRegistry::Register({"DiggerMarker", [](SceneObject& root) {
                                    root.layer = kHouseLayer;
                                    SceneObject* body = Child(root, "Body");
                                    static MeshPtr mesh =
                                        MeshBuilder()
                                            .BoxMinMax(Vec3(-3, 0.02f, -3), Vec3(3, 0.2f, 3), Color::white())
                                            .Cylinder(Vec3(0, 1.5f, 0), 1.2f, 3.0f, Color::white(), 16)
                                            .Build("DiggerMarker");
                                    Draw(*body, mesh, AvailableMaterial(), false);
                                    Solid(*body, Vec3(0, 1.5f, 0), Vec3(6, 3, 6));
                                  }});
  return t;
}

TemplateId DiggerTemplate() {
  static const TemplateId t = TemplateRegistry::Register(
      {"Digger", [](SceneObject& root) {
         root.layer = kHouseLayer;
         SceneObject* body = Child(root, "Body");
         static MeshPtr mesh = MeshBuilder()
                                   .BoxMinMax(Vec3(-3, 0, -3), Vec3(3, 0.6f, 3), palette::kTurretBase)
                                   .BoxMinMax(Vec3(-1.2f, 0.6f, -1.2f), Vec3(1.2f, 5.5f, 1.2f), palette::kDigger)
                                   .BoxMinMax(Vec3(-2.5f, 5.5f, -0.6f), Vec3(2.5f, 6.2f, 0.6f), palette::kTrim)
                                   .Cylinder(Vec3(0, 0.9f, 0), 0.7f, 1.2f, palette::kLamp, 12)
                                   .Build("Digger");
         Draw(*body, mesh, SolidMaterial());
         Solid(*body, Vec3(0, 3, 0), Vec3(6, 6, 6));
       }});
  return t;
}

}  // namespace regolith
