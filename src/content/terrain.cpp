#include "content/terrain.h"

#include <algorithm>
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
constexpr Rock kRocks[] = {{-18, -40, 2.2f}, {-26, -12, 1.6f}, {30, -34, 2.6f}, {36, -6, 1.4f},   {-30, 18, 2.0f},
                           {26, 30, 2.4f},   {-8, 40, 1.8f},   {44, 22, 3.0f},  {-44, -30, 2.8f}, {10, -50, 1.5f}};

// The relief as square chunks of `reliefChunkCells` cells, so each is a renderer of its own
// that the renderer can judge apart (culling, shadows). Cells wholly under the flat ground
// (flat and inside it) are left out: the ground covers them.
void AddRelief(Scene& scene, SceneObject& parent, const TerrainLayout& layout, const MaterialPtr& material) {
  const int n = layout.reliefCells;
  const float cellSize = layout.reliefHalfSize * 2 / static_cast<float>(n);
  auto corner = [&](int i, int j) {
    const float x = -layout.reliefHalfSize + cellSize * static_cast<float>(i);
    const float z = -layout.reliefHalfSize + cellSize * static_cast<float>(j);
    return Vec3(x, TerrainHeight(layout, x, z), z);
  };
  auto underGround = [&](const Vec3& p) {
    return p.y == 0 && std::fabs(p.x) <= layout.flatHalfSize && std::fabs(p.z) <= layout.flatHalfSize;
  };
  const int chunk = std::max(layout.reliefChunkCells, 1);
  for (int cj = 0; cj < n; cj += chunk)
    for (int ci = 0; ci < n; ci += chunk) {
      auto mesh = Mesh::Create("Relief");
      const int iEnd = std::min(ci + chunk, n), jEnd = std::min(cj + chunk, n);
      const int width = iEnd - ci + 1;
      for (int j = cj; j <= jEnd; ++j)
        for (int i = ci; i <= iEnd; ++i) {
          const Vec3 p = corner(i, j);
          mesh->positions.push_back(p);
          mesh->colors.push_back(Color::Lerp(palette::kGround, palette::kGroundDark, Mathf::Clamp01(p.y / 14.0f)));
        }
      for (int j = cj; j < jEnd; ++j)
        for (int i = ci; i < iEnd; ++i) {
          if (underGround(corner(i, j)) && underGround(corner(i + 1, j)) && underGround(corner(i, j + 1)) &&
              underGround(corner(i + 1, j + 1)))
            continue;
          auto a = static_cast<uint32_t>((j - cj) * width + (i - ci));
          uint32_t b = a + 1, c = a + static_cast<uint32_t>(width), d = c + 1;
          // Clockwise seen from above (left-handed axes): a, c, b and b, c, d face up.
          mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
      if (mesh->indices.empty()) continue;
      mesh->Apply(true);
      SceneObject* piece = scene.CreateObject("Relief chunk", &parent);
      auto* r = piece->AddComponent<MeshRenderer>(mesh, material);
      r->fadeWhenObstructing = false;
      r->shadowCasting = false;
    }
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
  ground->layer = kGroundLayer;  // the older grid builder's pointer ray finds it alone
  const MaterialPtr groundMaterial = Material::Create("Ground", Color::white());
  const float flat = layout.flatHalfSize * 2;
  // The flat ground in square tiles of one shared mesh (one instanced draw), so shadows and
  // culling judge each tile apart; the home site's pad on top.
  const int tiles = std::max(layout.groundTiles, 1);
  const float tile = flat / static_cast<float>(tiles);
  // A top and a bottom half a metre down, without sides: the sides of boxes side by side would
  // show through at their shared edges. Each tile reaches a centimetre into its neighbours, or
  // rounding would leave cracks where four corners meet (the coplanar overlap looks the same
  // from both).
  const float size = tile + 0.02f;
  const MeshPtr tileMesh =
      MeshBuilder()
          .Add(*Mesh::Plane(size, size), Vec3::zero(), palette::kGround)
          .Add(*Mesh::Plane(size, size), Vec3(0, -0.5f, 0), palette::kGround, Quat::Euler(180, 0, 0))
          .Build("Ground");
  for (int tz = 0; tz < tiles; ++tz)
    for (int tx = 0; tx < tiles; ++tx) {
      SceneObject* piece = scene.CreateObject("Ground tile", ground);
      piece->SetPosition(Vec3(-layout.flatHalfSize + tile * (static_cast<float>(tx) + 0.5f), 0,
                              -layout.flatHalfSize + tile * (static_cast<float>(tz) + 0.5f)));
      auto* r = piece->AddComponent<MeshRenderer>(tileMesh, groundMaterial);
      r->fadeWhenObstructing = false;
      r->shadowCasting = false;
    }
  SceneObject* site = scene.CreateObject("Home site", ground);
  auto* siteRenderer = site->AddComponent<MeshRenderer>(
      MeshBuilder().BoxMinMax(Vec3(-2, 0, -26), Vec3(16, 0.02f, -8), palette::kHomeSite).Build("Home site"),
      groundMaterial);
  siteRenderer->fadeWhenObstructing = false;
  siteRenderer->shadowCasting = false;
  ground->AddComponent<BoxCollider>(Vec3(flat, 1, flat))->SetCenter(Vec3(0, -0.5f, 0));
  auto* walkable = ground->AddComponent<NavMeshGround>();
  walkable->center = Vec3(0, -0.5f, 0);
  walkable->size = Vec3(flat, 1, flat);

  SceneObject* relief = scene.CreateObject("Relief", root);
  relief->SetPosition(Vec3(0, -0.05f, 0));
  AddRelief(scene, *relief, layout, groundMaterial);

  SceneObject* rocks = scene.CreateObject("Rocks", root);
  const MaterialPtr rockMaterial = Material::Create("Rock", palette::kRock);
  const MeshPtr rockMesh = MeshBuilder()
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
