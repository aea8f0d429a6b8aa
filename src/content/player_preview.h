#pragma once
// The inventory screen's turning player preview, for the screen's layout to put into a panel:
//   - a stage far from the play area (kPlayerPreviewStageOrigin), every object of it on the
//     layer kPlayerPreviewLayer: a copy of the player's model (built by BuildAstronautModel, so
//     it follows the player's look, idling through the player's animation controller) turned by
//     a RenderPlayerRotator, and a light of its own;
//   - a camera on the stage that draws only that layer into a render texture, on a clear
//     background, so the panel's own colour shows round the model;
//   - a RawImage filling the panel that shows the texture (it lets taps through to the panel).
// The stage is awake exactly while the image is (the panel shown, its screen open): a closed
// inventory turns no model, and the window draws the preview only while the image is on screen.
// The texture has a pixel for every pixel the panel covers on the screen: checked when the image
// shows and whenever the screen changes size. The main camera must leave kPlayerPreviewLayer out
// of its culling mask (the game scene's does).
//
// What the player wears does not show on the copy yet: the equipment's meshes are to be put on
// it the way they are put on the player's own model, once that is in the game.
#include "core/math/vec3.h"
#include "core/scene/scene.h"

namespace regolith {

class Camera;
class RawImage;
class RenderPlayerRotator;

inline constexpr Vec3 kPlayerPreviewStageOrigin{5000, 0, 5000};  // beyond every camera's reach
inline constexpr float kPlayerPreviewTurnSpeed = 0.6f;           // degrees a frame: a turn in 10 s at 60 fps

struct PlayerPreview {
  SceneObject* stage = nullptr;  // the stage's root: model, light and camera
  SceneObject* model = nullptr;  // the copy of the player's model, on its turntable
  RenderPlayerRotator* rotator = nullptr;
  Camera* camera = nullptr;
  RawImage* image = nullptr;  // under the panel, filling it
};

PlayerPreview BuildPlayerPreview(Scene& scene, SceneObject& panel);

}  // namespace regolith
