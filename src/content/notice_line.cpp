#include "content/notice_line.h"

#include "content/widgets.h"
#include "presentation/notice_board.h"

namespace regolith {

using namespace widgets;

NoticeBoard& BuildNoticeLine(SceneObject& canvas) {
  // Below the construction panel's title and the HUD's bars and corner buttons.
  SceneObject* line = Box(canvas, "NoticeLine", Vec2(0.5f, 1), Vec2(0, -176), Vec2(1300, 72));
  Image* backdrop = Picture(*line, "", kPanel);  // a plain strip: the panel picture stretches badly this wide
  Text* label = Label(*line, "Text", "", 34, TextAlignment::MiddleCenter, kText);
  auto* board = label->gameObject().AddComponent<NoticeBoard>();
  board->backdrop = backdrop;
  return *board;
}

}  // namespace regolith
