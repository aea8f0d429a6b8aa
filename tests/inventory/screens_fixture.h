// The real game scene, headless (the home tests' fixture), with the inventory screens driven the way a player drives
// them: taps and drags go through input scripts (press and drag events) into the interface's event system, so what the
// tests see is what a finger or a mouse gets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "construction/save_home.h"
#include "content/game_home_fixture.h"
#include "content/scenes.h"
#include "core/input/input_script.h"
#include "core/input/input_script_player.h"
#include "core/input/input_system.h"
#include "core/log/capture_sink.h"
#include "core/scene/screen.h"
#include "core/scene/time.h"
#include "core/ui/button.h"
#include "core/ui/button_finder.h"
#include "inventory/canvas_controller.h"
#include "inventory/inv_slot.h"
#include "inventory/invs.h"
#include "items/inv_manager.h"

namespace regolith::screens {

// Items made here, so the cases do not depend on the catalogue's numbers.
inline ItemPtr Stack(const char* name, ItemType type, int count, int capacity = 10, bool usable = false) {
  auto item = std::make_shared<Item>();
  item->name = name;
  item->type = type;
  item->countInSlot = count;
  item->maxCountInSlot = capacity;
  item->isUsable = usable;
  return item;
}
inline ItemPtr Metall(int count) { return Stack("Metall", ItemType::Metall, count); }
inline ItemPtr Oil(int count) { return Stack("Oil", ItemType::Oil, count); }
inline ItemPtr Bots(int count) { return Stack("Bots", ItemType::Bots, count, 5, true); }
inline ItemPtr Gear(const char* name, EquipmentSlot slot, EquipmentSlot second = EquipmentSlot::None) {
  auto item = std::make_shared<Equipment>();
  item->name = name;
  item->equipSlot = slot;
  item->equipSlot2 = second;
  return item;
}
inline ItemPtr Sword() { return Gear("Sword", EquipmentSlot::Weap, EquipmentSlot::Slot); }
inline ItemPtr Helmet() { return Gear("Helmet", EquipmentSlot::Head); }
inline ItemPtr Backpack() { return Gear("Backpack", EquipmentSlot::Back); }

// What a slot holds, as "Metall 6", or "" when it is empty.
inline std::string Describe(const ItemPtr& item) {
  return item ? item->name + " " + std::to_string(item->countInSlot) : "";
}

class ScreensTest : public game_home::GameHomeTest {
 protected:
  void SetUp() override {
    GameHomeTest::SetUp();
    ASSERT_TRUE(InvManager::instance) << "the game scene has no inventory manager";
    ASSERT_TRUE(CanvasController::instance);
  }

  InvManager& manager() { return *InvManager::instance; }
  CanvasController& canvas() { return *CanvasController::instance; }
  Invent& inv(int num) { return *manager().GetInvent(num); }

  // Puts a copy of `item` into slot `slot` of inventory `num` (it must be empty) and redraws.
  void Put(int num, int slot, const ItemPtr& item) {
    inv(num).UpdateCountOfItems(item.get(), slot, item->countInSlot);
    manager().FireChanged();
  }
  std::string At(int num, int slot) {
    Invent& i = inv(num);
    return slot < i.slotCount() ? Describe(i.slot(slot)) : "(no slot)";
  }
  // Every slot of an inventory, as At gives them.
  std::vector<std::string> All(int num) {
    std::vector<std::string> out;
    for (int s = 0; s < inv(num).slotCount(); ++s) out.push_back(At(num, s));
    return out;
  }

  // Plays script lines (without their "frame", which each gets in turn, from the next frame on)
  // and steps until they have played out.
  void Play(const std::vector<std::string>& events, int gap = 2) {
    std::string text;
    int64_t frame = Time::frameCount() + 1;
    for (const std::string& e : events) {
      text += R"({"frame": )" + std::to_string(frame) + ", " + e + "}\n";
      frame += gap + kDragFrames;
    }
    InputScriptResult r = InputScript::Parse(text, "test.jsonl");
    ASSERT_TRUE(r.ok()) << r.error;
    auto& script = scene->AddSystem<InputScriptPlayer>(std::move(*r.script));
    script.SetButtonLocator(&ButtonFinder::Locate);
    script.SetWidgetLocator(&ButtonFinder::LocateWidget);
    while (!script.finished() || Time::frameCount() < frame) Step();
    Step();
  }
  void Press(const std::string& button) { Play({R"("event": "press", "button": ")" + button + "\""}); }
  void Drag(const std::string& from, const std::string& to) {
    Play({R"("event": "drag", "from": ")" + from + R"(", "to": ")" + to + "\""});
  }
  // Starts the drag and stops with the pointer held over `to`; Release lets go.
  void DragAndHold(const std::string& from, const std::string& to) {
    const ButtonLocation a = ButtonFinder::LocateWidget(from);
    const ButtonLocation b = ButtonFinder::LocateWidget(to);
    ASSERT_TRUE(a.screenPoint) << from << ": " << a.note;
    ASSERT_TRUE(b.screenPoint) << to << ": " << b.note;
    auto* input = scene->GetSystem<InputSystem>();
    input->Push(InputEvent::PointerDown(*a.screenPoint, 0, true));
    Step();
    for (int i = 1; i <= 4; ++i) {
      const float t = static_cast<float>(i) / 4;
      input->Push(InputEvent::PointerMove(
          *a.screenPoint + (*b.screenPoint - *a.screenPoint) * t + Vec2(0, i < 4 ? 30 : 0), 0, true));
      Step();
    }
    held_ = *b.screenPoint;
  }
  void Release() {
    scene->GetSystem<InputSystem>()->Push(InputEvent::PointerUp(held_, 0, true));
    Step(2);
  }

  // The slot widget a path names (a shown one), or nullptr.
  InvSlot* Widget(const std::string& path) {
    for (Button* b : ButtonFinder::FindActive(path))
      if (auto* s = b->GetComponent<InvSlot>()) return s;
    return nullptr;
  }
  Invs& Grid(const std::string& name) { return *scene->Find(name)->GetComponent<Invs>(); }
  static bool Live(const Ref<SceneObject>& button) { return button->GetComponent<Button>()->interactable; }

 private:
  Vec2 held_;
};

}  // namespace regolith::screens
