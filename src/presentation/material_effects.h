#pragma once
// Presentation behaviours that change their renderer's own material: an emissive colour set on
// the first frame and two ways of playing a texture sheet (cells laid out in columns and rows of
// "_MainTex"). Each gives its renderer a material of its own, so renderers sharing the material
// are left as they are. They own their settings and, for the sheets, nothing else.
#include "core/math/color.h"
#include "core/render/material.h"
#include "core/scene/ref.h"
#include "core/scene/routine.h"
#include "core/scene/scene.h"

namespace regolith {

class MeshRenderer;

// On its first frame lights the renderer's own material with `colorStart` ("_EMISSION" on,
// "_EmissionColor" set), gives the global illumination the same emissive colour and asks the
// scene's lighting to update its environment.
class HDRColorChange : public Behaviour {
 public:
  Color colorStart = Color::white();  // may go above 1: a high-dynamic-range colour
  Ref<MeshRenderer> rend;             // taken on the first frame

  void Start() override;
};

// Plays a sheet of `Columns` x `Rows` cells at `FramesPerSecond`, from the top row down and left
// to right within a row, each time its object becomes active; once, or over and over without
// `RunOnce`. Its first frame gives the renderer a copy of its material scaled to one cell.
class AnimateSpriteSheet : public Behaviour {
 public:
  int Columns = 5;
  int Rows = 5;
  float FramesPerSecond = 10;
  bool RunOnce = true;
  MaterialPtr materialCopy;

  float RunTimeInSeconds() const { return (1 / FramesPerSecond) * static_cast<float>(Columns * Rows); }

  void Start() override;
  void OnEnable() override;

 private:
  void Prepare();
  void Restart();

  RoutineId routine_;
  bool started_ = false;
  int frame_ = 0;  // the next cell, counted from the top row's first
};

// Shows cell `(clock x fps) mod totalCells` of a sheet of `colCount` x `rowCount` cells every
// frame, counting cells along a row from the cell at (`colNumber`, `rowNumber`), rows from the top.
class AnimatedTextures : public Behaviour {
 public:
  int colCount = 4;
  int rowCount = 4;
  int rowNumber = 0;
  int colNumber = 0;
  int totalCells = 4;
  int fps = 10;

  void Start() override;
  void Update() override;

 private:
  MeshRenderer* renderer_ = nullptr;
};

}  // namespace regolith
