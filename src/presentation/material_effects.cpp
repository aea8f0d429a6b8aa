/*
 * The emissive colour is set once, while the two sheet players keep shifting the texture offset of
 * a material scaled to one cell. AnimateSpriteSheet counts its frames in a routine, and Prepare
 * has to come before Restart, which does nothing without the copied material. AnimatedTextures
 * stores no progress and works its cell out from the clock.
 */
#include "presentation/material_effects.h"

#include <cmath>

#include "core/render/mesh_renderer.h"
#include "core/render/render_settings.h"
#include "core/scene/time.h"

namespace regolith {

void HDRColorChange::Start() {
  rend = GetComponent<MeshRenderer>();
  if (!rend) return;
  Material& own = rend->material();
  own.EnableKeyword("_EMISSION");
  own.SetColor("_EmissionColor", colorStart);
  rend->giEmission = colorStart;
  RenderSettings::Of(gameObject().scene()).UpdateEnvironment();
}

void AnimateSpriteSheet::Start() {
  Prepare();
  Restart();
  started_ = true;
}

void AnimateSpriteSheet::OnEnable() {
  // The first activation plays from Start, after the settings of a freshly added sheet are set.
  if (started_) Restart();
}

void AnimateSpriteSheet::Prepare() {
  // One copy serves the object's whole life; later activations reuse it.
  if (materialCopy) return;
  auto* renderer = GetComponent<MeshRenderer>();
  if (!renderer || !renderer->sharedMaterial() || Columns <= 0 || Rows <= 0) return;
  materialCopy = renderer->sharedMaterial()->Clone();
  renderer->SetSharedMaterial(materialCopy);
  materialCopy->SetTextureScale("_MainTex", Vec2(1.0f / static_cast<float>(Columns), 1.0f / static_cast<float>(Rows)));
}

// Stopping the old routine first matters because two running together would both advance frame_
// and skip cells.
void AnimateSpriteSheet::Restart() {
  // A deactivated object's routines stop with it; this one starts again from the top.
  StopRoutine(routine_);
  if (!materialCopy || FramesPerSecond <= 0) return;
  frame_ = 0;
  routine_ = StartRoutine([this] {
    const int cells = Columns * Rows;
    if (frame_ >= cells) {
      // Ends without touching the offset, so the last cell stays on show.
      if (RunOnce) return Wait::Done();
      frame_ = 0;
    }
    const int u = frame_ % Columns;
    // Texture v grows upward, so rows are flipped: in a 5 x 5 sheet frame 7 is column 2, v row 3,
    // offset (0.4, 0.6).
    const int v = Rows - 1 - frame_ / Columns;
    materialCopy->SetTextureOffset("_MainTex", Vec2(static_cast<float>(u) / static_cast<float>(Columns),
                                                    static_cast<float>(v) / static_cast<float>(Rows)));
    ++frame_;
    return Wait::Seconds(1 / FramesPerSecond);
  });
}

void AnimatedTextures::Start() { renderer_ = GetComponent<MeshRenderer>(); }

void AnimatedTextures::Update() {
  if (!renderer_ || colCount <= 0 || rowCount <= 0 || totalCells <= 0) return;
  // At 1.35 s and 10 fps, 13 mod 4 gives cell 1; with four columns and rows and no start shift its
  // offset is (0.25, 0.75).
  const int i = static_cast<int>(std::floor(Time::time() * static_cast<float>(fps))) % totalCells;
  const int u = i % colCount;
  const int v = i / colCount;
  const Vec2 size(1.0f / static_cast<float>(colCount), 1.0f / static_cast<float>(rowCount));
  Material& own = renderer_->material();
  own.SetTextureOffset("_MainTex", Vec2(size.x * static_cast<float>(u + colNumber),
                                        1 - size.y - size.y * static_cast<float>(v + rowNumber)));
  own.SetTextureScale("_MainTex", size);
}

}  // namespace regolith
