#include "content/terrain.h"

#include <cmath>

#include "content/mesh_builder.h"
#include "content/palette.h"
#include "core/math/mathf.h"
#include "core/navigation/nav_mesh_ground.h"
#include "core/navigation/nav_mesh_obstacle.h"
#include "core/physics/box_collider.h"
#include "core/physics/sphere_collider.h"
#include "core/render/material.h"
#include "core/render/mesh_renderer.h"
#include "core/scene/layers.h"

namespace regolith {

namespace {

float Smooth(float t) { return t * t * (3 - 2 * t); }

// Rocks of the play area, fixed so every run looks the same: x, z, radius.
struct Rock {
  float x, z, r;
};
constexpr Rock kRocks[] = {{-18, -40, 2.2f}, {-26, -12, 1.6f}, {30, -34, 2.6f}, {36, -6, 1.4f}, {-30, 18, 2.0f},
                           {26, 30, 2.4f},   {-8, 40, 1.8f},   {44, 22, 3.0f},  {-44, -30, 2.8f}, {10, -50, 1.5f}};

MeshPtr ReliefMesh(const TerrainLayout& layout) {
  auto mesh = Mesh::Create("Relief");
  const int n = layout.reliefCells;
  const float size = layout.reliefHalfSize * 2;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      float x = -layout.reliefHalfSize + size * static_cast<float>(i) / static_cast<float>(n);
      float z = -layout.reliefHalfSize + size * static_cast<float>(j) / static_cast<float>(n);
      float h = TerrainHeight(layout, x, z);
      mesh->positions.push_back(Vec3(x, h, z));
      float shade = Mathf::Clamp01(h / 14.0f);
      mesh->colors.push_back(Color::Lerp(palette::kGround, palette::kGroundDark, shade));
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      auto a = static_cast<uint32_t>(j * (n + 1) + i);
      uint32_t b = a + 1, c = a + static_cast<uint32_t>(n + 1), d = c + 1;
      // Clockwise seen from above (left-handed axes): a, c, b and b, c, d face up.
      mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
    }
  mesh->Apply(true);
  return mesh;
}

}  // namespace

float TerrainHeight(const TerrainLayout& layout, float x, float z) {
  const float edge = std::max(std::fabs(x), std::fabs(z));
  const float ramp = Mathf::Clamp01((edge - layout.flatHalfSize) / 30.0f);
  if (ramp <= 0) return 0;
  const float hills = 6.0f + 4.0f * std::sin(x * 0.07f) * std::cos(z * 0.05f) + 2.5f * std::sin((x + z) * 0.13f);
  return Smooth(ramp) * hills;
}

SceneObject* BuildTerrain(Scene& scene, const TerrainLayout& layout) {
  SceneObject* root = scene.CreateObject("Terrain");

  SceneObject* ground = scene.CreateObject("Ground", root);
  ground->SetTag("Ground");
  static const MaterialPtr groundMaterial = Material::Create("Ground", Color::white());
  const float flat = layout.flatHalfSize * 2;
  static const MeshPtr groundMesh = MeshBuilder()
                                        .BoxMinMax(Vec3(-layout.flatHalfSize, -0.5f, -layout.flatHalfSize),
                                                   Vec3(layout.flatHalfSize, 0, layout.flatHalfSize), palette::kGround)
                                        .BoxMinMax(Vec3(-2, 0, -26), Vec3(16, 0.02f, -8), palette::kHomeSite)
                                        .Build("Ground");
  auto* groundRenderer = ground->AddComponent<MeshRenderer>(groundMesh, groundMaterial);
  groundRenderer->fadeWhenObstructing = false;
  groundRenderer->shadowCasting = false;
  ground->AddComponent<BoxCollider>(Vec3(flat, 1, flat))->SetCenter(Vec3(0, -0.5f, 0));
  auto* walkable = ground->AddComponent<NavMeshGround>();
  walkable->center = Vec3(0, -0.5f, 0);
  walkable->size = Vec3(flat, 1, flat);

  SceneObject* relief = scene.CreateObject("Relief", root);
  static const MeshPtr reliefMesh = ReliefMesh(layout);
  auto* reliefRenderer = relief->AddComponent<MeshRenderer>(reliefMesh, groundMaterial);
  reliefRenderer->fadeWhenObstructing = false;
  reliefRenderer->shadowCasting = false;
  relief->SetPosition(Vec3(0, -0.05f, 0));

  SceneObject* rocks = scene.CreateObject("Rocks", root);
  static const MaterialPtr rockMaterial = Material::Create("Rock", palette::kRock);
  static const MeshPtr rockMesh = MeshBuilder()
                                      .Add(*Mesh::Sphere(1, 6, 7), Vec3(0, 0, 0), palette::kRock)
                                      .Add(*Mesh::Sphere(0.6f, 5, 6), Vec3(0.7f, -0.1f, 0.4f), palette::kRock)
                                      .Build("Rock");
  for (const Rock& r : kRocks) {
    SceneObject* rock = scene.CreateObject("Rock", rocks);
    rock->SetPosition(Vec3(r.x, r.r * 0.35f, r.z));
    rock->SetLocalScale(Vec3(r.r, r.r * 0.7f, r.r));
    rock->SetLocalRotation(Quat::Euler(0, r.x * 7 + r.z * 3, 0));
    rock->AddComponent<MeshRenderer>(rockMesh, rockMaterial);
    rock->AddComponent<SphereCollider>(1.0f);
    auto* obstacle = rock->AddComponent<NavMeshObstacle>();
    obstacle->size = Vec3(1.6f, 1.4f, 1.6f);
  }
  return root;
}

}  // namespace regolith
