/*
 * Shared colour constants, written as red, green, blue and alpha from 0 to 1. The solid colours
 * have alpha 1, while the placement markers stay below it.
 */
#pragma once
// The colours of the game's procedural models, in one place so the look stays consistent.
#include "core/math/color.h"

namespace regolith::palette {

// The home
inline const Color kFloor{0.58f, 0.57f, 0.54f, 1};
// A little lighter than kFloor, by 0.07 to 0.08 in each channel; a change to one needs the other
// checked to keep the contrast.
inline const Color kFloorInset{0.66f, 0.65f, 0.61f, 1};
inline const Color kRoof{0.34f, 0.36f, 0.40f, 1};
inline const Color kWall{0.86f, 0.85f, 0.80f, 1};
inline const Color kWallBase{0.42f, 0.44f, 0.47f, 1};
inline const Color kTrim{0.30f, 0.32f, 0.35f, 1};
inline const Color kGlass{0.35f, 0.60f, 0.78f, 1};
inline const Color kCorner{0.72f, 0.72f, 0.70f, 1};
inline const Color kStep{0.62f, 0.60f, 0.56f, 1};
inline const Color kStepAlt{0.54f, 0.52f, 0.49f, 1};
inline const Color kDoorLeaf{0.80f, 0.48f, 0.20f, 1};
inline const Color kTurretBase{0.36f, 0.38f, 0.40f, 1};
inline const Color kTurretHead{0.55f, 0.58f, 0.60f, 1};
inline const Color kLamp{1.0f, 0.35f, 0.15f, 1};
inline const Color kDigger{0.85f, 0.62f, 0.12f, 1};

// Placement markers: translucent
inline const Color kMarkerAvailable{0.25f, 0.95f, 0.45f, 0.45f};
// The least transparent marker: alpha 0.55 against 0.45 and 0.5.
inline const Color kMarkerSelected{1.0f, 0.86f, 0.2f, 0.55f};
inline const Color kMarkerRed{1.0f, 0.18f, 0.15f, 0.5f};

// The planet
inline const Color kGround{0.62f, 0.42f, 0.30f, 1};
// About four fifths of kGround in each channel (0.62 to 0.50, 0.42 to 0.33, 0.30 to 0.24), which
// keeps the hue while darkening it.
inline const Color kGroundDark{0.50f, 0.33f, 0.24f, 1};
inline const Color kRock{0.45f, 0.40f, 0.37f, 1};
inline const Color kHomeSite{0.55f, 0.50f, 0.44f, 1};

}  // namespace regolith::palette
