#pragma once
// The content contract of the home's models: which template set holds which piece kind, and
// what each mesh number of a set is. The numbers are the ones the home's rules and the stored
// files speak; content builds one template per number (content/home_models.cpp).
#include "construction/construction_types.h"

namespace regolith {

// Index of a template set in HomeConstructor::tempFabs.
enum TemplateSetIndex : int {
  kTileSet = 0,
  kWallSet = 1,
  kStairSet = 2,  // stairs and turrets
  kCornerSet = 3,
  kTemplateSetCount = 4,
};

// What a tap passes to a piece's Build: every piece picks its own mesh, so this is only the
// number taps have always passed (the built mesh of the first wall kind).
constexpr int kTapBuild = 3;

// Markers share their numbers across the tile, wall and stair sets.
enum MarkerMesh : int {
  kAvailableMarker = 0,
  kSelectedMarker = 1,
  kBlockedMarker = 2,  // red
};

enum TileMesh : int {
  kFloorMesh = 3,
  kRoofMesh = 4,
  kTileMeshCount = 5,
};

// Built walls: kWallMesh + kind without neighbours (3..6), then the variants with built
// neighbouring walls, kFirstJoinedWallMesh - 1 + 3 * kind + mask (7..18).
enum WallMesh : int {
  kWallMesh = 3,
  kSmallWindowMesh = 4,
  kBigWindowMesh = 5,
  kDoorMesh = 6,
  kFirstJoinedWallMesh = 7,
  kWallMeshCount = 19,
};

enum StairMesh : int {
  kStairMarkerMesh = 0,
  kStairMesh = 3,
  kTurretMarkerMesh = 4,
  kTurretMesh = 7,
  kStairAtWallMesh = 8,
  kStairMeshCount = 9,
};

enum CornerMesh : int {
  kOuterCornerMesh = 0,
  kInnerCornerMesh = 1,
  kCornerMeshCount = 2,
};

// The mesh of a built wall of `kind` whose neighbour mask is `scaler` (0..3).
constexpr int WallMeshFor(WallType kind, int scaler) {
  const int k = static_cast<int>(kind);
  return scaler == 0 ? kWallMesh + k : kDoorMesh + 3 * k + scaler;
}

// True for the door meshes (the plain door and its three joined variants).
constexpr bool IsDoorMesh(int n) { return n == kDoorMesh || n >= WallMeshFor(WallType::Door, 1); }

}  // namespace regolith
