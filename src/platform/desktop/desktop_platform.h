#pragma once
// DesktopPlatform: the windowed backend. It opens an SDL2 window with an OpenGL 3.3 core
// context (resizable, optionally fullscreen, high-DPI aware: Screen gets the drawable size in
// pixels), and runs the frame loop: poll the window's events into the scene's InputSystem,
// step the scene with the measured real frame time (at most 0.1 s, so a stall does not throw
// the game forward) or a fixed one when asked (a replayed script then runs frame for frame as
// it does headless), draw the RenderWorld and the interface, present with vsync. The interface
// is laid out before the 3D frame is drawn, so the render textures its raw images show this
// frame are drawn first (and only those). A step that loaded a scene is not drawn (see
// RunFrame).
//
// Closing the window (or the desktop's quit, or the game's `Application::Quit`) ends Run cleanly.
// The window follows `Application::fullscreen()`: it switches after the step that changed it. F1 toggles the developer
// overlay, from the keyboard or an input script alike (it is read from the frame's input). Sound goes through an
// SdlAudioDevice on the scene's AudioSystem when it has no device yet; no sound card means silence, never a failure.
//
// Construction never aborts: ok() is false and error() says why (no display, no OpenGL 3.3),
// for the program to print and exit with. It owns the window, the GL context, the renderer,
// the interface drawer and the off-screen frame kept for screenshots.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/draw_item.h"
#include "platform/desktop/dev_overlay.h"
#include "platform/desktop/sdl_input.h"

struct SDL_Window;

namespace regolith {

class GlFrameTarget;
class GlRenderer;
class Scene;
class UiDrawer;

struct DesktopOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string title = "Regolith";
  bool vsync = true;
  bool audio = true;         // attach an SdlAudioDevice in Run when the scene's AudioSystem has none
  float fixedFrameTime = 0;  // > 0: Run steps the scene's clock by this every frame, whatever it took
  // Frames stay readable after they are shown (ReadFrame, SaveScreenshot): each is drawn into
  // an off-screen frame and copied to the window. Off, frames go straight to the window (one
  // frame-sized buffer and one copy less) and cannot be read back.
  bool keepFrames = false;
};

class DesktopPlatform {
 public:
  static constexpr float kMaxFrameTime = 0.1f;

  explicit DesktopPlatform(const DesktopOptions& options = {});
  ~DesktopPlatform();
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Runs frames until `shouldStop` returns true (asked before every frame) or the window is
  // closed. Returns the number of frames run.
  int64_t Run(Scene& scene, const std::function<bool()>& shouldStop);
  // One frame: events, step with `deltaSeconds`, draw, present (for tests and benchmarks
  // that want a fixed step). A step that ended in a scene load draws nothing: the loaded
  // scene's first frame is drawn after its behaviours started, from the camera they placed.
  // False once the window was closed.
  bool RunFrame(Scene& scene, float deltaSeconds);
  int64_t framesDrawn() const { return framesDrawn_; }
  bool quitRequested() const { return quit_; }

  // The last drawn frame as a PNG (rows from the top, alpha made opaque). False with the
  // reason logged when there is no frame yet, frames are not kept, or the file cannot be written.
  bool SaveScreenshot(const std::string& path);
  // The last drawn frame, RGBA8, rows from the top; false before the first frame, and always
  // without `keepFrames`.
  bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height);

  int drawableWidth() const { return metrics_.drawableWidth; }
  int drawableHeight() const { return metrics_.drawableHeight; }
  GlRenderer& renderer() { return *renderer_; }
  UiDrawer& ui() { return *ui_; }
  DevOverlay& overlay() { return overlay_; }

  // The measured time of a frame for the scene's clock: clamped to 0..kMaxFrameTime.
  static float ClampFrameTime(double seconds);
  // The handles of the render textures the draw list shows (visible, with an area), each once.
  static void RenderTexturesShown(const std::vector<DrawItem>& items, std::vector<int>& handles);

 private:
  bool Open(const DesktopOptions& options);
  void PollEvents(Scene& scene);
  void UpdateMetrics();
  void DrawFrame(Scene& scene, float deltaSeconds);
  void AttachAudio(Scene& scene);
  // Switches the window in or out of full screen when the application's wish changed.
  void ShowFullscreenWish();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool videoStarted_ = false;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<UiDrawer> ui_;
  std::unique_ptr<GlFrameTarget> frame_;
  DevOverlay overlay_;
  SdlInput input_;
  std::vector<InputEvent> pending_;
  std::vector<int> shownTextures_;  // this frame's, kept so a frame allocates nothing
  WindowMetrics metrics_;
  std::string error_;
  bool audio_ = true;
  float fixedFrameTime_ = 0;
  int64_t framesDrawn_ = 0;
  bool quit_ = false;
  bool fullscreen_ = false;  // what the window shows
};

}  // namespace regolith
