// The real game scene, headless, seen through its HUD: the buttons by name, as a player (or an
// input script) finds them, and taps on them through the interface's event system.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/game_home_fixture.h"
#include "core/input/input_system.h"
#include "core/ui/button_finder.h"
#include "inventory/canvas_controller.h"
#include "items/inv_manager.h"
#include "player/character_stats.h"

namespace regolith::hud {

class HudTest : public game_home::GameHomeTest {
 protected:
  PlayerStats& stats() { return *player->GetComponent<PlayerStats>(); }
  CanvasController& canvas() { return *CanvasController::instance; }
  Invent& equipment() { return *InvManager::instance->GetInvent(kEquipmentInventory); }

  // Whether a player sees the button and can press it.
  static bool Shown(const std::string& path) { return ButtonFinder::FindActive(path).size() == 1; }

  // Taps a button as a player would, through the event system.
  void Press(const std::string& path) {
    const ButtonLocation at = ButtonFinder::Locate(path);
    ASSERT_TRUE(at.screenPoint) << path << ": " << at.note;
    ASSERT_EQ(at.note, "") << path;
    auto* input = scene->GetSystem<InputSystem>();
    input->Push(InputEvent::PointerDown(*at.screenPoint, 0, true));
    Step(1);
    input->Push(InputEvent::PointerUp(*at.screenPoint, 0, true));
    Step(1);
  }
};

}  // namespace regolith::hud
