// No two faces of the home's models flicker against each other: wherever two drawn faces lie in
// one plane, face the same way and overlap, at least one of them must be hidden inside another
// part. Checked on a home with every kind of piece (walls, both windows, a door, outer and inner
// corners, a stair and a stair along a wall, an upper room), as the game shows it: the whole
// house, and the construction view of each level, whose near walls are cut to half height.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "content/game_home_fixture.h"
#include "core/render/mesh_renderer.h"

namespace regolith {
namespace {

using namespace game_home;

struct Triangle {
  std::array<Vec3, 3> p;
  Vec3 normal;
  const SceneObject* owner = nullptr;
};

std::vector<Triangle> DrawnTriangles(const SceneObject& root) {
  std::vector<Triangle> out;
  for (const MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
    if (!r->enabled() || !r->mesh) continue;
    const SceneObject& o = r->gameObject();
    const Mesh& m = *r->mesh;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      Triangle t;
      for (int k = 0; k < 3; ++k)
        t.p[static_cast<size_t>(k)] = o.TransformPoint(m.positions[m.indices[i + static_cast<size_t>(k)]]);
      const Vec3 n = Vec3::Cross(t.p[1] - t.p[0], t.p[2] - t.p[0]);
      if (n.sqrMagnitude() < 1e-12f) continue;
      t.normal = n.normalized();
      t.owner = &o;
      out.push_back(t);
    }
  }
  return out;
}

// --- 2D overlap of two triangles lying in one plane, on the two axes other than `axis`

using Point = std::array<float, 2>;

std::vector<Point> Flat(const Triangle& t, int axis) {
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  std::vector<Point> out;
  for (const Vec3& p : t.p) out.push_back({p[u], p[v]});
  return out;
}

float SignedArea(const std::vector<Point>& poly) {
  float a = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Point& p = poly[i];
    const Point& q = poly[(i + 1) % poly.size()];
    a += p[0] * q[1] - q[0] * p[1];
  }
  return a / 2;
}

// Clips `subject` by the convex counter-clockwise `clip` (Sutherland-Hodgman).
std::vector<Point> Clip(std::vector<Point> subject, const std::vector<Point>& clip) {
  for (size_t e = 0; e < clip.size() && !subject.empty(); ++e) {
    const Point a = clip[e], b = clip[(e + 1) % clip.size()];
    auto inside = [&](const Point& p) { return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0; };
    auto cut = [&](const Point& p, const Point& q) {
      const float d1 = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]);
      const float d2 = (b[0] - a[0]) * (q[1] - a[1]) - (b[1] - a[1]) * (q[0] - a[0]);
      const float s = d1 / (d1 - d2);
      return Point{p[0] + (q[0] - p[0]) * s, p[1] + (q[1] - p[1]) * s};
    };
    std::vector<Point> out;
    for (size_t i = 0; i < subject.size(); ++i) {
      const Point& p = subject[i];
      const Point& q = subject[(i + 1) % subject.size()];
      if (inside(q)) {
        if (!inside(p)) out.push_back(cut(p, q));
        out.push_back(q);
      } else if (inside(p)) {
        out.push_back(cut(p, q));
      }
    }
    subject = std::move(out);
  }
  return subject;
}

// --- hidden: a point just in front of the overlap that lies inside some solid part

bool RayHitsTriangle(const Vec3& o, const Vec3& d, const Triangle& t, float& distance) {
  const Vec3 e1 = t.p[1] - t.p[0], e2 = t.p[2] - t.p[0];
  const Vec3 h = Vec3::Cross(d, e2);
  const float det = Vec3::Dot(e1, h);
  if (std::fabs(det) < 1e-10f) return false;
  const float f = 1 / det;
  const Vec3 s = o - t.p[0];
  const float u = f * Vec3::Dot(s, h);
  if (u < 0 || u > 1) return false;
  const Vec3 q = Vec3::Cross(s, e1);
  const float v = f * Vec3::Dot(d, q);
  if (v < 0 || u + v > 1) return false;
  distance = f * Vec3::Dot(e2, q);
  return distance > 1e-5f;
}

// A point is inside a solid when a ray from it first meets a face from behind. Every ray from
// a point in the open meets faces from the front first, so "inside" is never claimed wrongly.
bool InsideSolid(const Vec3& point, const std::vector<Triangle>& all) {
  const Vec3 ways[] = {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0), Vec3(0, -1, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)};
  for (const Vec3& d : ways) {
    float nearest = Mathf::Infinity;
    const Triangle* first = nullptr;
    for (const Triangle& t : all) {
      float distance;
      if (RayHitsTriangle(point, d, t, distance) && distance < nearest) {
        nearest = distance;
        first = &t;
      }
    }
    if (first && Vec3::Dot(first->normal, d) > 0) return true;
  }
  return false;
}

// The name of the home model `part` belongs to (the object right under the home's).
const std::string& ModelName(const SceneObject* part) {
  while (part->parent() && part->parent()->parent()) part = part->parent();
  return part->name;
}

// Describes every visible overlap of coplanar faces facing the same way.
std::vector<std::string> Flickering(const std::vector<Triangle>& drawn, const std::vector<Triangle>& occluders) {
  constexpr float kSamePlane = 1e-4f, kMinArea = 1e-5f, kInFront = 2e-3f;
  std::vector<std::string> found;
  // Axis-aligned faces only (all of the home's parts are boxes), by axis and facing, by offset.
  std::array<std::vector<const Triangle*>, 6> groups;
  for (const Triangle& t : drawn)
    for (int axis = 0; axis < 3; ++axis)
      if (std::fabs(t.normal[axis]) > 0.999f)
        groups[static_cast<size_t>(axis * 2 + (t.normal[axis] > 0))].push_back(&t);
  for (size_t g = 0; g < groups.size(); ++g) {
    const int axis = static_cast<int>(g / 2);
    auto& list = groups[g];
    std::sort(list.begin(), list.end(),
              [axis](const Triangle* a, const Triangle* b) { return a->p[0][axis] < b->p[0][axis]; });
    for (size_t i = 0; i < list.size(); ++i)
      for (size_t j = i + 1; j < list.size() && list[j]->p[0][axis] - list[i]->p[0][axis] < kSamePlane; ++j) {
        std::vector<Point> a = Flat(*list[i], axis), b = Flat(*list[j], axis);
        if (SignedArea(b) < 0) std::reverse(b.begin(), b.end());
        const std::vector<Point> overlap = Clip(a, b);
        if (overlap.size() < 3 || std::fabs(SignedArea(overlap)) < kMinArea) continue;
        Point c{0, 0};
        for (const Point& p : overlap)
          c = {c[0] + p[0] / static_cast<float>(overlap.size()), c[1] + p[1] / static_cast<float>(overlap.size())};
        Vec3 at;
        at[axis] = list[i]->p[0][axis];
        at[(axis + 1) % 3] = c[0];
        at[(axis + 2) % 3] = c[1];
        if (InsideSolid(at + list[i]->normal * kInFront, occluders)) continue;
        std::ostringstream s;
        s << "'" << ModelName(list[i]->owner) << "' and '" << ModelName(list[j]->owner) << "' both face "
          << ToString(list[i]->normal) << " at " << ToString(at);
        found.push_back(s.str());
      }
  }
  return found;
}

class HomeFacesTest : public GameHomeTest {
 protected:
  // Level 0: an L of four cells with a row of three, every kind of wall, a stair in the row and
  // one along a wall; level 1: a room over two cells beside the stair's exit.
  void BuildHome() {
    BuildRoom(0, {Vec2(0, 0), Vec2(1, 0), Vec2(2, 0), Vec2(0, 1)},
              {{Vec3(-1, 0, 0), WallType::SmallWindow},
               {Vec3(2, -1, 270), WallType::BigWindow},
               {Vec3(1, -1, 270), WallType::Door}});
    BuildStair(0, Vec3(1, 0, 0));
    BuildStair(0, Vec3(0, 2, 90));
    BuildRoom(1, {Vec2(2, 0), Vec2(0, 0)}, {{Vec3(3, 0, 180), WallType::BigWindow}});
  }
  void ExpectNothingFlickers(const char* view) {
    SceneObject* ground = scene->FindWithTag("Ground");
    std::vector<Triangle> drawn = DrawnTriangles(home().gameObject());
    ASSERT_GT(drawn.size(), 1000u);
    std::vector<Triangle> occluders = drawn;
    if (ground) {
      const std::vector<Triangle> g = DrawnTriangles(*ground);
      occluders.insert(occluders.end(), g.begin(), g.end());
    }
    for (const std::string& f : Flickering(drawn, occluders)) ADD_FAILURE() << view << ": " << f;
  }
};

TEST_F(HomeFacesTest, NoTwoDrawnFacesShareAPlaneWhereTheyShow) {
  BuildHome();
  ShowWholeHouse();
  ExpectNothingFlickers("the whole house");
  for (int level : {0, 1}) {
    home().currentLevel = level;
    home().ChangeLevel();
    Step();
    ExpectNothingFlickers(level == 0 ? "construction, level 1" : "construction, level 2");
  }
}

}  // namespace
}  // namespace regolith
