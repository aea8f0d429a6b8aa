// A snapshot of the home's state as JSON, for bug reports and tests.
#include "construction/home_constructor.h"

namespace regolith {

namespace {

using Json = nlohmann::ordered_json;

// Each inner pair starts with a string, so the JSON library builds an object here, not an array.
// For wall, stair and corner keys z is the rotation in degrees, not a height.
Json KeyJson(const Vec3& k) { return Json{{"x", k.x}, {"y", k.y}, {"z", k.z}}; }

// A piece without a model reports -1 whatever its meshNum holds, so mesh 0 in the dump means a
// model is really there.
int MeshOf(const Ref<SceneObject>& obj, int meshNum) { return obj ? meshNum : -1; }

// Works on a list of pointer-like entries that have a key. Empty entries are skipped, so the array
// can be shorter than the building's own list.
template <class List>
Json KeysOf(const List& pieces) {
  // Starting from an explicit array makes an empty list print as [] and not as null.
  Json keys = Json::array();
  for (const auto& piece : pieces)
    if (piece) keys.push_back(KeyJson(piece->key));
  return keys;
}

// Alpha is left out because buildings are given opaque colours, both new and restored ones.
Json ColorJson(const Color& c) { return Json{{"r", c.r}, {"g", c.g}, {"b", c.b}}; }

}  // namespace

// Walks the levels by kLevelCount and not by currentLevel, so the whole-house view (3) still dumps
// all of them. The ordered JSON type keeps fields in the order written here, so reordering them
// changes the output text.
nlohmann::ordered_json HomeConstructor::DumpState() const {
  Json levels = Json::array();
  for (int i = 0; i < kLevelCount; ++i) {
    const auto level = static_cast<size_t>(i);
    Json floors = Json::array();
    // The walk covers every position in the table, free ones too; state tells them apart.
    for (const auto& [cell, tile] : fl[level]) {
      floors.push_back(Json{{"key", KeyJson(tile->key)},
                            {"state", tile->state},
                            {"busy", tile->busy},
                            {"isLadderExit", tile->isLadderExit},
                            {"mesh", MeshOf(tile->obj, tile->meshNum)},
                            {"roof", static_cast<bool>(tile->roof)}});
    }
    Json walls = Json::array();
    for (const auto& [key, wall] : wl[level]) {
      walls.push_back(Json{{"key", KeyJson(wall->key)},
                           {"state", wall->state},
                           {"canBeDoor", wall->canBeDoor},
                           {"canBeDoorOnly", wall->canBeDoorOnly},
                           {"neverCanBeDoor", wall->neverCanBeDoor},
                           {"isDoor", wall->isDoor},
                           {"wallScaler", wall->wallScaler},
                           {"wallType", ToString(wall->wallType)},
                           {"mesh", MeshOf(wall->obj, wall->meshNum)}});
    }
    Json stairs = Json::array();
    for (const auto& [key, stair] : st[level]) {
      stairs.push_back(Json{{"key", KeyJson(stair->key)},
                            {"state", stair->state},
                            {"tileType", ToString(stair->tileType)},
                            {"isAtWall", stair->isAtWall},
                            {"mesh", MeshOf(stair->obj, stair->meshNum)}});
    }
    Json turrets = Json::array();
    for (const auto& [cell, turret] : builtTurrets[level]) {
      turrets.push_back(Json{
          {"key", KeyJson(turret->key)}, {"state", turret->state}, {"mesh", MeshOf(turret->obj, turret->meshNum)}});
    }
    Json corners = Json::array();
    for (const auto& [key, corner] : cr[level]) {
      // Both keys are written because the key a corner is filed under and the key it carries can
      // differ.
      corners.push_back(Json{{"tableKey", KeyJson(key)},
                             {"key", KeyJson(corner->key)},
                             {"hided", corner->hided},
                             {"mesh", MeshOf(corner->obj, corner->meshNum)}});
    }
    // These corners are held apart from the corner table, so their tableKey is null. They join the
    // same array, and a reader needs that null to tell them from filed corners.
    for (const auto& corner : grid_.displacedCorners()[level]) {
      corners.push_back(Json{{"tableKey", nullptr},
                             {"key", KeyJson(corner->key)},
                             {"hided", corner->hided},
                             {"mesh", MeshOf(corner->obj, corner->meshNum)}});
    }
    Json buildingList = Json::array();
    for (const auto& b : buildings[level]) {
      // A building without a last door gets an explicit JSON null, which also gives both branches
      // of the conditional the same type.
      buildingList.push_back(Json{{"level", b->level},
                                  {"tiles", KeysOf(b->GetTiles())},
                                  {"walls", KeysOf(b->GetWalls())},
                                  {"stairs", KeysOf(b->GetStairs())},
                                  {"isolated", b->isolated()},
                                  {"hasDoor", b->hasDoor()},
                                  {"color", ColorJson(b->color())},
                                  {"lastDoor", b->lastDoor() ? KeyJson(b->lastDoor()->key) : Json(nullptr)}});
    }
    // The arrays are local to one pass of the loop, so they can be moved out without leaving
    // anything behind for the next level.
    levels.push_back(Json{{"level", i},
                          {"floors", std::move(floors)},
                          {"walls", std::move(walls)},
                          {"stairs", std::move(stairs)},
                          {"turrets", std::move(turrets)},
                          {"corners", std::move(corners)},
                          {"buildings", std::move(buildingList)}});
  }
  // markers is the length of the marker list, and currentLevel can be 3 although levels has no
  // such entry.
  return Json{{"levels", std::move(levels)},    {"currentLevel", currentLevel},   {"buildType", ToString(buildType)},
              {"wallType", ToString(wallType)}, {"tileType", ToString(tileType)}, {"currentRotation", currentRotation},
              {"diggerIsReady", diggerIsReady}, {"markers", tempObjects.size()},  {"hint", hint_}};
}

}  // namespace regolith
