// The older tap-to-target controller in a small headless scene: open ground tagged "Ground" with
// its navigation mesh and collider, a camera looking down on it, the on-screen joystick in a
// corner (and a panel that covers the screen when shown), the inventory, a creature with its
// stats and range sensor, and the player as the game builds it (capsule, agent, astronaut
// controller, Movement, PlayerController, AnimEvents). The vertical step, the run/walk switch
// and the weapon bookkeeping; taps with the tapToMove preference on and off; tracking a creature
// up to the weapon's reach and shooting it through the animation event.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/engine_setup.h"
#include "content/astronaut.h"
#include "content/item_catalogue.h"
#include "core/animation/anim_controller.h"
#include "core/audio/audio_source.h"
#include "core/audio/audio_system.h"
#include "core/audio/recording_audio_device.h"
#include "core/input/input_system.h"
#include "core/log/capture_sink.h"
#include "core/navigation/nav_agent.h"
#include "core/navigation/nav_mesh_ground.h"
#include "core/physics/box_collider.h"
#include "core/physics/character_controller.h"
#include "core/render/camera.h"
#include "core/scene/time.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/virtual_joystick.h"
#include "items/inv_manager.h"
#include "player/creature_stats.h"
#include "player/movement.h"
#include "player/player_controller.h"
#include "support/temp_data_folder.h"

namespace regolith {

// It has to stay outside the unnamed namespace, or gtest would not find it by argument-dependent
// lookup and would print failing vectors as raw bytes.
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << ToString(v); }

namespace {

constexpr float kDt = 1.0f / 60;
// About 0.163 m/s. The controller's vertical speed is compared with this value both on the agent
// and on the ground.
constexpr float kFrameFall = 9.8f * kDt;  // one frame of gravity from standing
// The creature stands at z = 14, so the player starts 20 m away, outside the reach of every weapon
// tried here, and has to walk before it can shoot.
const Vec3 kStart(0, 0, -6);

class PlayerControllerTest : public TempDataFolder {
 protected:
  // Everything is prepared but nothing is loaded, because the tap preference has to be stored
  // before the scene comes up. Tests start the scene through Load.
  void SetUp() override {
    TempDataFolder::SetUp();
    log = std::make_unique<ScopedLogCapture>(StderrDuringCapture::Silence);
    Time::Reset();
    scene = std::make_unique<Scene>();
    scene->MakeActive();
    InstallEngineSystems(*scene, Backend::Headless);
    scene->SetBuilder([this](Scene& s) { Build(s); });
  }
  // Undone in reverse order: the scene goes while the capture and the data folder still exist, and
  // the folder goes last.
  void TearDown() override {
    scene.reset();
    log.reset();
    TempDataFolder::TearDown();
  }
  // Loads the scene with the tap-to-move preference stored as `tapToMove`.
  void Load(bool tapToMove) {
    // Stored before the scene loads, so the new controller starts with this choice in its
    // tapToMove.
    PlayerController::SetTapToMoveSetting(tapToMove);
    scene->Load();
    Step();
    // On its feet, as after the wake-up.
    player->GetComponent<AnimController>()->Play(astronaut_anim::kLocomotionStateId);
    Step();
  }

  void Build(Scene& s) {
    SceneObject* ground = s.CreateObject("Ground");
    ground->SetTag("Ground");
    ground->SetPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<NavMeshGround>()->size = Vec3(60, 1, 60);
    // The mesh carries the agent, and the collider of the same size is what a capsule without an
    // agent lands on.
    ground->AddComponent<BoxCollider>(Vec3(60, 1, 60));

    SceneObject* cam = s.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->SetPosition(Vec3(0, 16, -16));
    cam->LookAt(Vec3(0, 0, 0));

    SceneObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* stick = s.CreateObject("Joystick", canvas);
    auto* stickRect = stick->AddComponent<RectTransform>();
    // Pinned to the bottom left corner and only 20 units wide, so the stick doesn't lie over the
    // places the tests tap.
    stickRect->anchorMin = stickRect->anchorMax = Vec2(0, 0);
    stickRect->sizeDelta = Vec2(20, 20);
    stick->AddComponent<Image>();
    SceneObject* knob = s.CreateObject("Knob", stick);
    auto* knobRect = knob->AddComponent<RectTransform>();
    knob->AddComponent<Image>();
    stick->AddComponent<VirtualJoystick>()->handle = knobRect;
    panel = s.CreateObject("Panel", canvas);
    // Covers the whole canvas once shown, so that any tap lands on the interface. It stays hidden
    // except in the test that needs it.
    panel->AddComponent<RectTransform>()->FillParent();
    panel->AddComponent<Image>();
    panel->SetActive(false);

    manager = s.CreateObject("Inventory")->AddComponent<InvManager>();

    creature = s.CreateObject("Creature");
    creature->SetTag(kEnemyTag);
    creature->SetPosition(Vec3(0, 0, 14));
    creatureStats = creature->AddComponent<EnemyStats>();
    creature->AddComponent<EnemySample>();
    // Two high and centred at 1, the box stands on the ground. Taps on the creature aim 1 above
    // its position, the middle of the box.
    creature->AddComponent<BoxCollider>(Vec3(1, 2, 1))->SetCenter(Vec3(0, 1, 0));

    player = s.CreateObject("Player");
    player->SetTag("Player");
    player->SetPosition(kStart);
    auto* capsule = player->AddComponent<CharacterController>();
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
    // Half of the 1.8 height below this centre puts the capsule's bottom at 0.02, just clear of
    // the ground.
    capsule->SetCenter(Vec3(0, 0.92f, 0));
    agent = player->AddComponent<NavAgent>();
    agent->radius = 0.35f;
    agent->speed = 1;
    agent->stoppingDistance = 0.5f;
    BuildAstronautModel(*player);
    player->AddComponent<AnimController>(AstronautAnimation())->applyRootMotion = false;
    movement = player->AddComponent<Movement>();
    player->AddComponent<AudioSource>();
    controller = player->AddComponent<PlayerController>();
    player->AddComponent<AnimEvents>();
    // The muzzles are numbered by attack type, so the weapon's type is also the index of its
    // muzzle.
    for (size_t i = 0; i < controller->muzzles.size(); ++i)
      controller->muzzles[i] = s.CreateObject("Muzzle" + std::to_string(i), player);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->Step(kDt);
  }
  // A tap of the first finger where the camera shows `world`.
  void TapAt(const Vec3& world) {
    const Vec3 p = Camera::main()->WorldToScreenPoint(world);
    auto* input = scene->GetSystem<InputSystem>();
    // Press and release go into separate frames, so a tap takes two frames and whatever it starts
    // is already under way when this returns.
    input->Push(InputEvent::PointerDown(Vec2(p.x, p.y)));
    Step();
    input->Push(InputEvent::PointerUp(Vec2(p.x, p.y)));
    Step();
  }
  // Steps until `done` holds or `seconds` have passed; whether it held.
  template <class F>
  bool StepUntil(F done, float seconds) {
    // The condition is tested before each frame, so nothing is stepped when it already holds. It
    // is asked once more at the end, so a change on the last frame still counts.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Step();
    return done();
  }
  void Wield(std::string_view weapon) {
    Invent& equipment = *manager->GetInvent(kEquipmentInventory);
    // The slot is emptied first, so an empty name leaves the hand bare and a new weapon doesn't
    // join the old one.
    equipment.UpdateCountOfItems(nullptr, kWeaponSlot, 0);
    if (!weapon.empty()) equipment.UpdateCountOfItems(MakeItem(weapon).get(), kWeaponSlot, 1);
    // The controller picks up the new weapon during this call: tests read its attack type and
    // reach right afterwards with no Step between.
    manager->FireChanged();
  }
  static Vec3 Flat(Vec3 v) { return Vec3(v.x, 0, v.z); }
  float FlatDistance(const Vec3& a, const Vec3& b) const { return Vec3::Distance(Flat(a), Flat(b)); }

  std::unique_ptr<ScopedLogCapture> log;
  std::unique_ptr<Scene> scene;
  SceneObject* panel = nullptr;
  InvManager* manager = nullptr;
  SceneObject* creature = nullptr;
  EnemyStats* creatureStats = nullptr;
  SceneObject* player = nullptr;
  NavAgent* agent = nullptr;
  Movement* movement = nullptr;
  PlayerController* controller = nullptr;
};

// --- the vertical step

TEST_F(PlayerControllerTest, CarriedByTheAgentItFallsOneFrameEachFrameAndStaysOnTheMesh) {
  Load(false);
  const Vec3 at = player->position();
  for (int i = 0; i < 5; ++i) {
    Step();
    // The speed doesn't build up from frame to frame while the agent carries the player. It is the
    // same single frame of gravity every time.
    EXPECT_FLOAT_EQ(controller->vSpeed, -kFrameFall) << "frame " << i;
    EXPECT_EQ(controller->moveDirection, Vec3(0, -kFrameFall, 0));
  }
  EXPECT_LT(Vec3::Distance(player->position(), at), 1e-4f) << "the capsule is not moved against the agent";
}

TEST_F(PlayerControllerTest, WithoutAnAgentTheCapsuleFallsThenStandsOnTheGround) {
  Load(false);
  SceneObject* body = scene->CreateObject("Body");
  // Dropped from 1.5 m at a spot away from the player and the creature, so nothing but the ground
  // is under it.
  body->SetPosition(Vec3(10, 1.5f, 10));
  body->AddComponent<CharacterController>()->SetCenter(Vec3(0, 1, 0));
  auto* falling = body->AddComponent<PlayerController>();
  Step();  // its first frame
  float lastSpeed = falling->vSpeed;
  // Makes sure that the body starts in the air, as otherwise the loop below would end without
  // checking anything.
  ASSERT_FALSE(body->GetComponent<CharacterController>()->isGrounded());
  int airborne = 0;
  // Falling 1.5 m takes about 0.55 s, some 33 frames, so the limit of 120 is reached only if the
  // body never lands.
  while (!body->GetComponent<CharacterController>()->isGrounded() && airborne < 120) {
    Step();
    ++airborne;
    // Left out on the frame it lands, when the speed no longer grows. Until then it goes -0.163,
    // -0.327, -0.490 and so on.
    if (!body->GetComponent<CharacterController>()->isGrounded()) {
      EXPECT_NEAR(falling->vSpeed, lastSpeed - kFrameFall, 1e-4f) << "falling speeds up by one frame of gravity";
    }
    lastSpeed = falling->vSpeed;
  }
  ASSERT_LT(airborne, 120) << "never landed";
  // One more frame lets the capsule settle before its height is taken as the one to hold.
  Step();
  const float standing = body->position().y;
  EXPECT_NEAR(standing, 0, 0.05f) << "on the ground's top";
  for (int i = 0; i < 10; ++i) {
    Step();
    EXPECT_FLOAT_EQ(falling->vSpeed, -kFrameFall) << "back to one frame's fall on the ground";
  }
  EXPECT_NEAR(body->position().y, standing, 1e-3f);
}

// --- the run/walk switch and the weapon

TEST_F(PlayerControllerTest, SwitchRunWalkTwiceComesBackToTheStartingPair) {
  Load(false);
  int updates = 0;
  struct Listener : Behaviour {
    int* n = nullptr;
    void Heard() { ++*n; }
  };
  auto* listener = scene->CreateObject("Listener")->AddComponent<Listener>();
  listener->n = &updates;
  // Counts the calls the interface gets: one for each switch, so 2 at the end.
  controller->onMainUIUpdate.Add(listener, &Listener::Heard);

  ASSERT_TRUE(controller->isRunning());
  // Speed and turning rate change together as a pair, to the walking values here and back to 4 and
  // 12 on the second call.
  controller->SwitchRunWalk();
  EXPECT_FALSE(controller->isRunning());
  EXPECT_EQ(controller->moveSpeed, controller->walkSpeed);
  EXPECT_EQ(controller->rotationSpeed, controller->walkRotSpeed);
  controller->SwitchRunWalk();
  EXPECT_TRUE(controller->isRunning());
  EXPECT_EQ(controller->moveSpeed, 4);
  EXPECT_EQ(controller->rotationSpeed, 12);
  EXPECT_EQ(updates, 2);
}

TEST_F(PlayerControllerTest, TheWeaponInHandPicksItsMuzzleAndReach) {
  Load(false);
  // Bare hands have attack type -1, which is no index into the muzzles, so the muzzle is checked
  // for real weapons only. Their reach is 0.5.
  struct Case {
    std::string_view weapon;
    int attackType;
    float reach;
  };
  const Case cases[] = {{item_names::kRifle, 3, 16}, {item_names::kPistol, 2, 12}, {"", -1, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.weapon));
    Wield(c.weapon);
    EXPECT_EQ(controller->attackType, c.attackType);
    EXPECT_EQ(controller->stoppingDistance, c.reach);
    if (c.attackType >= 0) {
      EXPECT_EQ(controller->muzzle.get(), controller->muzzles[size_t(c.attackType)].get());
    }
    EXPECT_EQ(agent->stoppingDistance, 0.5f) << "the use walks keep the agent's own";
  }
}

// --- the shot

TEST_F(PlayerControllerTest, TheShootEventShowsTheFlashPlaysTheSoundAndHitsOnlyATrackedCreature) {
  Load(false);
  // The effect itself is empty. Only the name matters, as the test looks for a child called that
  // under the muzzle.
  const TemplateId flash = TemplateRegistry::Register({"TestFlash", [](SceneObject&) {}});
  controller->muzzleTemplate = flash;
  // No weapon is wielded here, so the muzzle that Wield would have picked is set by hand.
  controller->muzzle = controller->muzzles[2];
  controller->audioClip = "shot";
  // The clip is found by the name in audioClip, so the key and the name have to agree. Its samples
  // are silent because only the playing is counted.
  controller->sounds["shot"] = AudioClip::Synth("shot", 0.1f, [](float) { return 0.0f; });
  // The cast isn't checked at run time. It relies on the headless backend having installed the
  // recording device.
  auto* device = static_cast<RecordingAudioDevice*>(scene->GetSystem<AudioSystem>()->device());

  // Sent to the player as the shooting clip would send it, and handled within the call, so the
  // results can be read with no Step.
  player->SendMessage("ShootEvent");
  EXPECT_NE(controller->muzzle->FindChild("TestFlash"), nullptr);
  EXPECT_EQ(device->Count("shot"), 1);
  EXPECT_FALSE(log->sink().Contains("dd ")) << "no creature, no hit";
  EXPECT_EQ(creatureStats->currentHealth, 100);

  // Setting the enemy is enough for a shot to hit, and the creature doesn't have to be in reach or
  // in front.
  controller->enemy = creature->GetComponent<EnemySample>();
  // At 15 or more a shot, 100 health lasts 7 shots at most, so 8 are enough to kill. The killing
  // shot is held to the same range, so it takes its full damage even past zero.
  for (int shot = 0; shot < 8; ++shot) {
    const float before = creatureStats->currentHealth;
    player->SendMessage("ShootEvent");
    const float dealt = before - creatureStats->currentHealth;
    EXPECT_GE(dealt, 15);
    EXPECT_LE(dealt, 34);
    EXPECT_TRUE(log->sink().Contains("dd " + std::to_string(static_cast<int>(dealt))));
    if (creatureStats->dead) break;
  }
  // The first shot sounded without a hit, and each later one sounded and logged one hit, hence one
  // more sound than hits.
  EXPECT_EQ(device->Count("shot"), 1 + log->sink().Count("dd "));
}

// --- taps

TEST_F(PlayerControllerTest, WithTheSettingOffATapMovesNothing) {
  Load(false);
  EXPECT_FALSE(controller->tapToMove);
  TapAt(Vec3(4, 0, -2));
  Step(120);
  EXPECT_LT(FlatDistance(player->position(), kStart), 0.05f);
  EXPECT_EQ(movement->moveType, MoveTypes::joystickForward);
  EXPECT_FALSE(controller->walking());
  // The same again on the creature: with the preference off, a tap must not start the tracking
  // either.
  TapAt(creature->position() + Vec3(0, 1, 0));
  Step(120);
  EXPECT_FALSE(controller->inCombat);
  EXPECT_LT(FlatDistance(player->position(), kStart), 0.05f);
}

TEST_F(PlayerControllerTest, WithTheSettingOnATapOnTheGroundWalksThereByNavigation) {
  Load(true);
  ASSERT_TRUE(controller->tapToMove);
  const Vec3 goal(4, 0, -2);
  // The goal is about 5.7 m from the start, so the walk is still going when the tap returns two
  // frames later.
  TapAt(goal);
  EXPECT_TRUE(controller->walking());
  EXPECT_EQ(movement->moveType, MoveTypes::navigation);
  EXPECT_EQ(controller->target.get(), nullptr);
  ASSERT_TRUE(StepUntil([&] { return !controller->walking(); }, 10));
  EXPECT_LT(FlatDistance(player->position(), goal), 0.6f) << ToString(player->position());
  EXPECT_LT(Vec3::Distance(player->position(), agent->nextPosition()), 0.01f) << "the agent carried it";
  // The controller adds a handler for its own walk. One left behind would run again at the next
  // arrival, whoever started that walk.
  EXPECT_EQ(movement->onArrived.size(), 0u) << "its arrival handler is gone with the walk";
}

TEST_F(PlayerControllerTest, TapsOnTheInterfaceOrWithThePanelsOpenAreLeftAlone) {
  Load(true);
  struct Case {
    const char* what;
    bool panel;    // the covering panel shows: the tap is on the interface
    bool noStick;  // the main screen's stick is hidden (a full-screen panel owns the world's taps)
  };
  // Each row sets one of the two conditions alone, so either has to be enough to keep the tap from
  // the world.
  const Case cases[] = {{"on a widget", true, false}, {"the stick hidden", false, true}};
  // Taken before any case hides the stick, because it is also needed to show the stick again.
  SceneObject& stick = scene->FindObjectOfType<VirtualJoystick>()->gameObject();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    panel->SetActive(c.panel);
    stick.SetActive(!c.noStick);
    // Gives the panel or the hidden stick a frame to take effect before the tap comes.
    Step();
    TapAt(Vec3(4, 0, -2));
    Step(60);
    EXPECT_FALSE(controller->walking());
    EXPECT_EQ(movement->moveType, MoveTypes::joystickForward);
    EXPECT_LT(FlatDistance(player->position(), kStart), 0.05f);
    panel->SetActive(false);
    stick.SetActive(true);
  }
}

TEST_F(PlayerControllerTest, ATapOnAnInteractableFocusesIt) {
  Load(true);
  SceneObject* crate = scene->CreateObject("Crate");
  crate->SetPosition(Vec3(-4, 0, -2));
  crate->AddComponent<BoxCollider>(Vec3(1, 1, 1))->SetCenter(Vec3(0, 0.5f, 0));
  auto* loot = crate->AddComponent<LootInventory>();
  // The crate was made after the load, so it gets a frame in the scene before it is tapped.
  Step();
  TapAt(crate->position() + Vec3(0, 0.5f, 0));
  EXPECT_EQ(controller->target.get(), loot);
  EXPECT_FALSE(controller->inCombat) << "a container is no creature";
  TapAt(Vec3(4, 0, -2));
  // The focus isn't kept until something else is chosen: walking off by a tap on the ground clears
  // it.
  EXPECT_EQ(controller->target.get(), nullptr) << "a tap on the ground lets it go";
}

// --- tracking a creature

TEST_F(PlayerControllerTest, ATappedCreatureIsWalkedUpToWithinReachFacedAndShot) {
  Load(true);
  struct Case {
    std::string_view weapon;
    float nearest, farthest;  // where the walk may stop, from the creature
  };
  // The pistol reaches 12, so its walk should end 10.5 to 12.1 from the creature. Bare hands reach
  // 0.5 and must come almost the whole 20 m.
  const Case cases[] = {{item_names::kPistol, 10.5f, 12.1f}, {"", 0.3f, 0.6f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon.empty() ? "bare-handed" : std::string(c.weapon));
    agent->Warp(kStart);
    // The case before this one killed the creature, and a dead one is not tracked, so it is
    // brought back to life before the tap.
    creatureStats->currentHealth = creatureStats->maxHealth;
    creatureStats->dead = false;
    Wield(c.weapon);
    Step();
    TapAt(creature->position() + Vec3(0, 1, 0));
    ASSERT_TRUE(controller->inCombat);
    EXPECT_EQ(controller->enemy.get(), creature->GetComponent<EnemySample>());
    EXPECT_EQ(controller->target.get(), controller->enemy.get());
    // The walk ends but the tracking doesn't: the creature stays the enemy, and the shots follow
    // from there without another tap.
    ASSERT_TRUE(StepUntil([&] { return !controller->walking(); }, 10));
    const float distance = FlatDistance(player->position(), creature->position());
    EXPECT_LT(distance, c.farthest);
    EXPECT_GT(distance, c.nearest) << "stops at the weapon's reach";
    EXPECT_EQ(controller->enemy.get(), creature->GetComponent<EnemySample>()) << "still tracked";

    ASSERT_TRUE(StepUntil([&] { return creatureStats->currentHealth < 100; }, 5)) << "never shot";
    EXPECT_TRUE(log->sink().Contains("dd "));
    const Vec3 facing = Flat(player->forward()).normalized();
    const Vec3 toward = Flat(creature->position() - player->position()).normalized();
    // Both directions are flat and of length 1, so their dot product is the cosine of the angle
    // between them. Above cos(2 degrees), about 0.9994, the aim is less than 2 degrees off.
    EXPECT_GT(Vec3::Dot(facing, toward), std::cos(2 * Mathf::Deg2Rad));
    const Vec3 standing = player->position();
    // Nothing is tapped or sent here, so the shots have to repeat on their own until the health
    // runs out.
    ASSERT_TRUE(StepUntil([&] { return creatureStats->dead; }, 20)) << "shots keep coming";
    EXPECT_LT(Vec3::Distance(player->position(), standing), 0.05f) << "it stood while shooting";
    Step(10);
    EXPECT_FALSE(controller->inCombat) << "a dead creature is not tracked";
  }
}

TEST_F(PlayerControllerTest, TheStickTakesTheCharacterBackFromATrackingWalk) {
  Load(true);
  TapAt(creature->position() + Vec3(0, 1, 0));
  ASSERT_TRUE(controller->walking());
  Step(30);
  auto* input = scene->GetSystem<InputSystem>();
  input->Push(InputEvent::Joystick(Vec2(1, 0)));
  // Two frames are enough for the stick to end the walk and to drop both the combat flag and the
  // enemy.
  Step(2);
  EXPECT_FALSE(controller->walking());
  EXPECT_FALSE(controller->inCombat);
  EXPECT_EQ(controller->enemy.get(), nullptr);
  Step(60);
  input->Push(InputEvent::Joystick(Vec2()));
  // Read before the release has been processed, so the 0.3 allowed below covers the steps the
  // character takes while coming to a stop.
  const Vec3 at = player->position();
  Step(120);
  EXPECT_EQ(movement->moveType, MoveTypes::joystickForward) << "no walk starts again";
  EXPECT_LT(FlatDistance(player->position(), at), 0.3f);
  // Full health shows that the dropped tracking fired no shot either, neither while the stick was
  // held nor in the two seconds after.
  EXPECT_EQ(creatureStats->currentHealth, 100);
}

}  // namespace
}  // namespace regolith
