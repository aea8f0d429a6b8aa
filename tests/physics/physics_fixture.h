/*
 * Gives each physics test its own loaded scene with a physics world in it. SetUp resets the clock,
 * adds the world and then loads the scene, so what the helpers place joins a scene that is already
 * running. Box and Sphere build on Object, Frames moves the scene on, and Names turns query
 * results into object names that tests can compare.
 */
#pragma once
// A loaded scene with a PhysicsWorld and helpers to place colliders and step frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/physics/box_collider.h"
#include "core/physics/capsule_collider.h"
#include "core/physics/physics.h"
#include "core/physics/physics_world.h"
#include "core/physics/sphere_collider.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"

namespace regolith {

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;

  void SetUp() override {
    Time::Reset();
    world = &scene.AddSystem<PhysicsWorld>();
    scene.Load();
  }

  SceneObject* Object(const std::string& name, const Vec3& position, int layer = 0) {
    SceneObject* o = scene.CreateObject(name);
    o->SetPosition(position);
    o->layer = layer;
    return o;
  }
  BoxCollider* Box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1, 1, 1), int layer = 0,
                   bool trigger = false) {
    auto* c = Object(name, position, layer)->AddComponent<BoxCollider>(size);
    c->SetIsTrigger(trigger);
    return c;
  }
  SphereCollider* Sphere(const std::string& name, const Vec3& position, float radius = 0.5f, int layer = 0) {
    return Object(name, position, layer)->AddComponent<SphereCollider>(radius);
  }

  void Frames(int n) {
    // Every step has the same length, so 60 frames make one second of simulated time.
    for (int i = 0; i < n; ++i) scene.Step(kDt);
  }

  // Keeps the order of the hits, so a test can check sorting by comparing names.
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& h : hits) out.push_back(h.object()->name);
    return out;
  }
  static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (const Collider* c : colliders) out.push_back(c->gameObject().name);
    return out;
  }

  Scene scene;
  // Set in SetUp and owned by the scene.
  PhysicsWorld* world = nullptr;
};

}  // namespace regolith
