// The game scene: the planet around the home site, the home and its constructor, the digger
// site, the player, the things lying around for it to use, the analytics sender, the
// inventories, the light and the camera.
#include "analytics/trackers.h"
#include "construction/home_constructor.h"
#include "content/action_sounds.h"
#include "content/astronaut.h"
#include "content/bot_placement.h"
#include "content/creature_placement.h"
#include "content/first_goals_ui.h"
#include "content/game_ui.h"
#include "content/home_models.h"
#include "content/inventory_screens.h"
#include "content/item_catalogue.h"
#include "content/legacy_builder.h"
#include "content/pause_menu_ui.h"
#include "content/player_controller_setup.h"
#include "content/player_weapons.h"
#include "content/scenes.h"
#include "content/sky.h"
#include "content/sounds.h"
#include "content/spawner_placement.h"
#include "content/terrain.h"
#include "content/turret_models.h"
#include "content/world_things.h"
#include "content/worm_model.h"
#include "core/animation/anim_controller.h"
#include "core/audio/audio_source.h"
#include "core/navigation/nav_agent.h"
#include "core/physics/box_collider.h"
#include "core/physics/character_controller.h"
#include "core/render/camera.h"
#include "core/render/obstruction_fader.h"
#include "core/scene/layers.h"
#include "inventory/canvas_controller.h"
#include "inventory/pause_menu.h"
#include "items/equipment_manager.h"
#include "items/inv_manager.h"
#include "items/inventory.h"
#include "items/worn_equipment.h"
#include "persistence/game_data_controller.h"
#include "persistence/save_controller1.h"
#include "player/carry_keeper.h"
#include "player/character_stats.h"
#include "player/interactable.h"
#include "player/movement.h"
#include "player/player_control.h"
#include "presentation/camera_rig.h"

namespace regolith {

namespace {

// The home constructor's object: the start plot's cell (0, 0) is here.
const Vec3 kHomeOrigin{0, 0, -24};
// The digger's site, away from the home, on the z >= 0 side of the map.
const Vec3 kDiggerSite{10, 0, 14};
// Where the player wakes up: just south of the start plot, on the home side (z < 0).
const Vec3 kPlayerStart{6.75f, 0, -29};
// The player's body: its capsule and its agent, and the agent the navigation mesh is baked for.
constexpr float kPlayerRadius = 0.35f;
constexpr float kPlayerHeight = 1.8f;

void BuildAnalytics(Scene& scene) {
  SceneObject* analytics = scene.CreateObject("Analytics");
  analytics->AddComponent<AttributionStarter>();
  analytics->AddComponent<Trackers>();
}

void BuildLight(Scene& scene) {
  BuildSky(scene, PlainAfternoon());
}

// Markers and the placed digger stand on the digger's site; the selector marks it for the rig.
void BuildDiggerSite(Scene& scene, HomeConstructor& home) {
  SceneObject* site = scene.CreateObject("DiggerSite");
  site->SetPosition(kDiggerSite);
  site->AddComponent<DiggerSelector>();
  SceneObject* marker = scene.Instantiate(DiggerMarkerTemplate(), site);
  marker->SetLocalScale(Vec3(0.75f, 0.75f, 0.75f));
  marker->SetActive(false);
  SceneObject* digger = scene.Instantiate(DiggerTemplate(), site);
  digger->SetLocalScale(Vec3(0.75f, 0.75f, 0.75f));
  digger->SetActive(false);
  home.digFake = marker;
  home.digReal = digger;
}

HomeConstructor& BuildHome(Scene& scene) {
  SceneObject* homeObject = scene.CreateObject("Home");
  homeObject->SetPosition(kHomeOrigin);
  // First child: the point the construction view centres on (model units). It lies in front of
  // the middle of the 4 x 4 start plot (9, 0, 9), toward the camera, so the plot shows above the
  // construction panel's tool bar, which is deeper than its top corners.
  scene.CreateObject("ConstructionViewCentre", homeObject)->SetLocalPosition(Vec3(14.4f, 0, 5.1f));
  auto* home = homeObject->AddComponent<HomeConstructor>();
  home->tempFabs = HomeTemplateSets();
  // The authoring-time navigation-area volume over the site; the constructor removes it on its
  // first frame, once the mesh no longer needs it.
  SceneObject* modifier = scene.CreateObject("NavAreaModifier");
  modifier->SetPosition(kHomeOrigin + Vec3(6.75f, 0, 6.75f));
  home->modifier = modifier;
  return *home;
}

// The player: walked by its animation's root motion on the navigation mesh (`Movement` feeds
// the agent), so it stays on the mesh and built walls stop it. The controller sits on the
// player object itself, so clip events reach the player's behaviours and root motion reaches
// `Movement`. The capsule is never moved by code: it is the body that the doorways' and stairs'
// triggers notice.
SceneObject& BuildPlayer(Scene& scene) {
  SceneObject* player = scene.CreateObject("Player");
  player->SetTag("Player");
  player->SetPosition(kPlayerStart);
  player->SetRotation(Quat::Euler(0, 0, 0));
  auto* capsule = player->AddComponent<CharacterController>();
  capsule->SetRadius(kPlayerRadius);
  capsule->SetHeight(kPlayerHeight);
  capsule->SetCenter(Vec3(0, 0.92f, 0));
  auto* agent = player->AddComponent<NavAgent>();
  agent->radius = kPlayerRadius;
  agent->height = kPlayerHeight;
  // A navigation walk asks for the agent's speed as the walk's input magnitude: 1 runs.
  agent->speed = 1;
  agent->stoppingDistance = 0.5f;  // how near a navigation walk comes to what the player uses
  BuildAstronautModel(*player);
  auto* anim = player->AddComponent<AnimController>(AstronautAnimation());
  anim->applyRootMotion = false;
  auto* movement = player->AddComponent<Movement>();
  movement->pick = player->FindChild(astronaut_parts::kPick);
  movement->pistol = player->FindChild(astronaut_parts::kGun);
  player->AddComponent<AudioSource>();
  player->AddComponent<Footsteps>();
  // The player's stats and survival, what it can use around it and the use action; the manager
  // is where everything else finds the player.
  auto* stats = player->AddComponent<PlayerStats>();
  // Bare-handed: a light blow at arm's length, no armour; equipment adds the rest.
  stats->damage.baseValue = 5;
  stats->attackRate.baseValue = 1;
  stats->attackDist.baseValue = 1.5f;
  stats->speed.baseValue = 1;
  player->AddComponent<PlayerInteractions>();
  player->AddComponent<PlayerControl>();
  BuildPlayerArms(*player);  // the weapons in the hand and the hits they make
  // The older tap-to-target controller: gravity and the shot of the "ShootEvent" animation
  // event; with the "tapToMove" preference on, taps on the world walk the player too.
  AddPlayerController(*player);
  scene.CreateObject("PlayerManager")->AddComponent<PlayerManager>();
  return *player;
}

// The inventory side on one object: the inventory manager (it makes the player's, the
// equipment and the loot-view inventories on its first frame), the older single inventory and
// wearing path, and the stores of saved inventories, numbered by the catalogue. What the player
// wears shows on its model.
InvManager& BuildInventory(Scene& scene, SceneObject& player) {
  SceneObject* object = scene.CreateObject("Inventory");
  auto* manager = object->AddComponent<InvManager>();
  object->AddComponent<Inventory>();
  auto* equipment = object->AddComponent<EquipmentManager>();
  object->AddComponent<SaveController1>()->definitions = ItemDefinitions();
  object->AddComponent<GameDataController>()->definitionItems = ItemDefinitions();
  if (SceneObject* model = player.FindChild("Model")) {
    model->AddComponent<WornEquipment>()->wearParts = AstronautWearParts();
    equipment->targetMesh = model;
    equipment->wearParts = AstronautWearParts();
  }
  return *manager;
}

// The play camera rig: a container that follows the player, the camera chasing it, and the
// level catch plane for dragging the view in construction mode.
CameraContainer& BuildCameraRig(Scene& scene, SceneObject& player) {
  SceneObject* containerObject = scene.CreateObject("CameraContainer");
  containerObject->SetPosition(player.position());
  auto* container = containerObject->AddComponent<CameraContainer>();
  container->target = &player;
  // Scene data: construction mode looks from higher up and farther than the rig's default, so
  // the whole 4 x 4 plot, and the walls around it, fit between the construction panel's tool bar
  // and the screen's top at 16:9 and at 4:3 (the vertical field of view is fixed, so narrower
  // screens only gain room at the sides). The view centre rises one storey per level, so every
  // level shows the same.
  container->constructOffset = Vec3(9.4f, 22.8f, -6.7f);

  SceneObject* camObject = scene.CreateObject("Main Camera");
  camObject->SetTag("MainCamera");
  auto* cam = camObject->AddComponent<Camera>();
  cam->fieldOfView = 60;
  cam->farClip = 600;
  cam->cullingMask = ~LayerMask::Of(kPlayerPreviewLayer);  // the inventory's preview has a camera of its own
  auto* control = camObject->AddComponent<CameraControl>();
  control->target = &player;
  control->offset = container->baseOffset;
  control->rotator = scene.CreateObject("CameraRotator");

  SceneObject* planeObject = scene.CreateObject("CameraPlane");
  planeObject->layer = kCamCubeLayer;
  auto* catcher = planeObject->AddComponent<BoxCollider>(Vec3(400, 0.2f, 400));
  catcher->SetIsTrigger(true);    // catches rays, blocks nothing
  catcher->SetQueriesOnly(true);  // and no body walking through it needs to hear of it
  auto* plane = planeObject->AddComponent<CameraPlane>();
  plane->mainCamera = cam;
  plane->fakeTarget = containerObject;

  container->plane = plane;
  container->camControl = control;
  control->plane = plane;
  return *container;
}

}  // namespace

NavBakeSettings GameNavBakeSettings() {
  NavBakeSettings s;
  s.agentRadius = kPlayerRadius;
  s.agentHeight = kPlayerHeight;
  // Two voxels to the radius, so the clearance is the radius exactly (it is kept in whole
  // voxels). Tiles keep their 48 voxels a side (8.4 m), so a building change rebuilds about as
  // many voxels as with coarser ones.
  s.cellSize = kPlayerRadius / 2;
  return s;
}

void BuildGameScene(Scene& scene) {
  scene.name = "game";
  // First, so that it is torn down first: it stores what the player carries while the player
  // and the inventories still stand.
  CarryKeeper* carry = scene.CreateObject("CarryKeeper")->AddComponent<CarryKeeper>();
  BuildAnalytics(scene);
  BuildLight(scene);
  BuildTerrain(scene);
  HomeConstructor& home = BuildHome(scene);
  BuildDiggerSite(scene, home);
  SceneObject& player = BuildPlayer(scene);
  AddActionSounds(player, home);
  BuildInventory(scene, player);
  BuildWorldThings(scene);
  BuildSpawners(scene);
  BuildBots(scene);
  BuildSceneTurrets(scene);
  PlaceWorms(scene);
  BuildCreatures(scene);
  CameraContainer& rig = BuildCameraRig(scene, player);
  CanvasController& canvas = BuildGameUi(scene, home, rig);
  BuildLegacyBuilder(scene, canvas);  // the older grid builder, opened from the canvas's BuildUI
  // After the canvas's panels: the menu draws over them. A pause keeps what the player carries
  // (leaving keeps it through the keeper's own teardown).
  BuildPauseMenu(scene, canvas).onPauseOrLeave.Add(carry, &CarryKeeper::Store);
  ObstructionFader::Register(player);
  BuildFirstGoals(scene, canvas);     // the HUD's first goals, following the wave spawner
  BindInventoryGrids(scene, canvas);  // last: the inventory manager and the grids both exist
}

}  // namespace regolith
