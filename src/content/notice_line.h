#pragma once
// The game screen's notice line: a strip at the top middle, over every panel, where the
// NoticeBoard shows short messages (storage problems among them).
#include "core/scene/scene.h"

namespace regolith {

class NoticeBoard;

// Adds the line to the canvas, after the panels so it draws on top of them.
NoticeBoard& BuildNoticeLine(SceneObject& canvas);

}  // namespace regolith
