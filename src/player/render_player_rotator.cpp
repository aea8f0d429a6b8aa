/*
 * Rebuilds the whole rotation from one accumulated angle, so pitch and roll stay zero.
 */
#include "player/render_player_rotator.h"

#include "core/math/quat.h"
#include "core/scene/scene_object.h"

namespace regolith {

void RenderPlayerRotator::Update() {
  currentRotation += speed;
  transform().SetRotation(Quat::Euler(0, currentRotation, 0));
}

}  // namespace regolith
