// One drag and drop over a full player inventory in the game scene's inventory screen, headless:
// the stack is picked up from one slot widget, moved, dropped on another slot widget holding the
// same kind, and put down, which pours units between the stacks and sends the change
// notification that redraws the slot grids, the canvas's buttons, the HUD's quick-weapon and
// attack buttons, the player's equipment check and what the models wear. The two stacks trade
// five units back and forth, so every slot stays filled. Reports the time of the whole drag
// (every handler the event system would call on the way) and its allocations.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "app/engine_setup.h"
#include "construction/save_home.h"
#include "content/item_catalogue.h"
#include "content/scenes.h"
#include "core/log/log.h"
#include "core/scene/scene.h"
#include "core/scene/screen.h"
#include "core/scene/time.h"
#include "core/ui/pointer_event_data.h"
#include "core/ui/rect_transform.h"
#include "inventory/canvas_controller.h"
#include "inventory/inv_slot.h"
#include "inventory/invs.h"
#include "items/inv_manager.h"
#include "platform/headless/headless_platform.h"
#include "support/full_home.h"

namespace {
std::atomic<uint64_t> g_allocations{0};
void* CountedAllocation(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return CountedAllocation(size); }
void* operator new[](std::size_t size) { return CountedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace regolith {
namespace {

// The screen point at the middle of a widget.
Vec2 CentreOf(InvSlot& slot) {
  auto* rect = slot.gameObject().GetComponent<RectTransform>();
  return rect ? rect->screenRect().center() : Vec2();
}

// Every handler of one drag from `from` to `to`, in the order the event system calls them.
void Drag(InvSlot& from, InvSlot& to) {
  PointerEventData e;
  e.pressPosition = e.position = CentreOf(from);
  e.pointerPress = e.pointerDrag = &from.gameObject();
  e.dragging = true;
  from.OnBeginDrag(e);
  e.position = (e.pressPosition + CentreOf(to)) * 0.5f;
  from.OnDrag(e);
  e.position = CentreOf(to);
  from.OnDrag(e);
  e.pointerEnter = &to.gameObject();
  to.OnPointerEnter(e);
  to.OnDrop(e);
  from.OnEndDrag(e);
  to.OnPointerExit(e);
}

void BM_DragOverAFullInventory(benchmark::State& state) {
  bench::QuietGame quiet("regolith-bench-inventory");
  HeadlessPlatform platform(1280, 720);
  Screen::SetSize(1280, 720);
  Time::Reset();
  Scene scene;
  scene.MakeActive();
  InstallEngineSystems(scene, Backend::Headless);
  scene.SetBuilder(BuildGameScene);
  scene.Load();
  for (int i = 0; i < 5; ++i) scene.Step(1.0f / 60);

  InvManager& manager = *InvManager::instance;
  CanvasController& canvas = *CanvasController::instance;
  canvas.ShowInventory();
  Invent& player = *manager.GetInvent(kPlayerInventory);
  using namespace item_names;
  const std::string_view fill[] = {kMetall, kMetall, kCrystall, kOil, kPicker, kSword, kHelmet, kBackpack};
  for (int i = 0; i < player.slotCount() && i < 8; ++i) player.items[static_cast<size_t>(i)] = MakeItem(fill[i]);
  player.items[0]->maxCountInSlot = player.items[1]->maxCountInSlot = 10;
  player.items[0]->countInSlot = 10;
  player.items[1]->countInSlot = 5;
  manager.FireChanged();
  for (int i = 0; i < 5; ++i) scene.Step(1.0f / 60);

  Invs& grid = *canvas.playerGrid;
  InvSlot& a = *grid.slots[0];
  InvSlot& b = *grid.slots[1];
  const uint64_t before = g_allocations.load(std::memory_order_relaxed);
  bool forth = true;
  for (auto _ : state) {
    if (forth)
      Drag(a, b);
    else
      Drag(b, a);
    forth = !forth;
  }
  const double drags = static_cast<double>(state.iterations());
  state.counters["allocs/drag"] = drags > 0 ? static_cast<double>(g_allocations.load() - before) / drags : 0;
  state.counters["emptySlots"] = static_cast<double>(player.findIndexEmptySlot() < 0 ? 0 : 1);
  if (!player.slot(0) || !player.slot(1) || player.slot(0)->countInSlot + player.slot(1)->countInSlot != 15)
    state.SkipWithError("the drags did not pour between the two stacks");
}
BENCHMARK(BM_DragOverAFullInventory)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace regolith

BENCHMARK_MAIN();
