#include "platform/desktop/desktop_platform.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "core/audio/audio_system.h"
#include "core/input/input_system.h"
#include "core/log/log.h"
#include "core/scene/application.h"
#include "core/scene/scene.h"
#include "core/scene/screen.h"
#include "core/ui/event_system.h"
#include "platform/desktop/gl_frame_target.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/screenshot.h"
#include "platform/desktop/sdl_audio_device.h"
#include "platform/desktop/ui_drawer.h"

namespace regolith {

namespace {

constexpr Uint32 kVideo = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// SDL falls back to drivers that draw nowhere when it finds no display; a game window there
// would run unseen, so those count as "no display" unless asked for by name.
bool DrawsNowhere(std::string_view driver) {
  if (driver != "offscreen" && driver != "dummy") return false;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return !(asked && driver == asked);
}

}  // namespace

void DesktopPlatform::RenderTexturesShown(const std::vector<DrawItem>& items, std::vector<int>& handles) {
  for (const DrawItem& item : items)
    if (item.renderTexture && item.color.a > 0 && item.rect.size.x > 0 && item.rect.size.y > 0 &&
        std::find(handles.begin(), handles.end(), item.renderTexture) == handles.end())
      handles.push_back(item.renderTexture);
}

float DesktopPlatform::ClampFrameTime(double seconds) {
  if (!(seconds > 0)) return 0.0f;  // also NaN
  return static_cast<float>(std::min(seconds, static_cast<double>(kMaxFrameTime)));
}

DesktopPlatform::DesktopPlatform(const DesktopOptions& options)
    : audio_(options.audio), fixedFrameTime_(options.fixedFrameTime) {
  if (!Open(options)) {
    if (error_.empty()) error_ = "could not open the window";
    ui_.reset();
    renderer_.reset();
    frame_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
  }
}

DesktopPlatform::~DesktopPlatform() {
  if (context_) SDL_GL_MakeCurrent(window_, context_);
  ui_.reset();
  renderer_.reset();
  frame_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(kVideo);
  // The last SDL user out also frees SDL's own helpers (its desktop-bus connection).
  if (videoStarted_ && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool DesktopPlatform::Open(const DesktopOptions& options) {
  // An X server refuses connections for a moment while it resets after its last client left
  // (a test run that closed its window and opens the next one): with a display named, try
  // again for a second before calling it absent.
  const bool displayNamed = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  for (int attempt = 0;; ++attempt) {
    if (SDL_InitSubSystem(kVideo) != 0) {
      error_ = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && !DrawsNowhere(driver)) break;
    SDL_QuitSubSystem(kVideo);
    if (!displayNamed || attempt >= 10) {
      error_ = displayNamed ? "the display could not be reached; run with --headless"
                            : "no display to open a window on (DISPLAY is not set); run with --headless, or under "
                              "xvfb-run";
      return false;
    }
    SDL_Delay(100);
  }
  videoStarted_ = true;

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // frames are drawn off-screen, with their own depth
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  fullscreen_ = options.fullscreen;
  Application::SetFullscreen(fullscreen_);  // the wish starts as the window opened (unless held)
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(options.width, 1), std::max(options.height, 1), flags);
  if (!window_) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error_ = std::string("OpenGL 3.3 core is not available: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  if (epoxy_gl_version() < 33) {
    error_ = "OpenGL 3.3 core is not available (the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
             std::to_string(epoxy_gl_version() % 10) + ")";
    return false;
  }
  if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) Log::Info("Vertical sync is not available");
  if (!options.vsync) SDL_GL_SetSwapInterval(0);

  renderer_ = std::make_unique<GlRenderer>();
  std::string detail;
  if (!renderer_->Init(detail)) {
    error_ = "the renderer could not start: " + detail;
    return false;
  }
  ui_ = std::make_unique<UiDrawer>();
  if (!ui_->Init(detail)) {
    error_ = detail;
    return false;
  }
  ui_->ShowRenderTargets(&renderer_->renderTargets());
  UpdateMetrics();
  if (options.keepFrames) {
    frame_ = std::make_unique<GlFrameTarget>();
    if (!frame_->Resize(metrics_.drawableWidth, metrics_.drawableHeight)) {
      error_ = "the frame buffer could not be created";
      return false;
    }
  }
  Log::Info(std::string("Window ") + std::to_string(metrics_.drawableWidth) + " x " +
            std::to_string(metrics_.drawableHeight) + ", " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
            ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return true;
}

void DesktopPlatform::UpdateMetrics() {
  SDL_GetWindowSize(window_, &metrics_.windowWidth, &metrics_.windowHeight);
  SDL_GL_GetDrawableSize(window_, &metrics_.drawableWidth, &metrics_.drawableHeight);
  metrics_.windowWidth = std::max(metrics_.windowWidth, 1);
  metrics_.windowHeight = std::max(metrics_.windowHeight, 1);
  metrics_.drawableWidth = std::max(metrics_.drawableWidth, 1);
  metrics_.drawableHeight = std::max(metrics_.drawableHeight, 1);
  Screen::SetSize(metrics_.drawableWidth, metrics_.drawableHeight);
}

void DesktopPlatform::PollEvents(Scene& scene) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quit_ = true;
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) UpdateMetrics();
    }
    input_.Translate(e, metrics_, pending_);
  }
  if (InputSystem* input = scene.GetSystem<InputSystem>())
    for (const InputEvent& ev : pending_) input->Push(ev);
  pending_.clear();
}

void DesktopPlatform::ShowFullscreenWish() {
  const bool wanted = Application::fullscreen();
  if (wanted == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Could not switch the window ") + (wanted ? "to" : "out of") +
                 " full screen: " + SDL_GetError());
  }
  fullscreen_ = wanted;  // tried once per change, not every frame
  UpdateMetrics();
}

void DesktopPlatform::AttachAudio(Scene& scene) {
  if (!audio_) return;
  AudioSystem* audio = scene.GetSystem<AudioSystem>();
  if (audio && !audio->device()) audio->UseDevice<SdlAudioDevice>();
}

void DesktopPlatform::DrawFrame(Scene& scene, float deltaSeconds) {
  const int w = metrics_.drawableWidth, h = metrics_.drawableHeight;
  if (frame_) {
    if (!frame_->Resize(w, h)) return;
    frame_->Bind();
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
  }
  // The interface is laid out first: the render textures it shows are drawn before the frame.
  const std::vector<DrawItem>* interface = nullptr;
  if (EventSystem* events = scene.GetSystem<EventSystem>()) interface = &events->CollectDrawList();
  shownTextures_.clear();
  if (interface) RenderTexturesShown(*interface, shownTextures_);
  renderer_->Render(scene, w, h, shownTextures_);

  ui_->BeginFrame(w, h, deltaSeconds);
  if (interface) ui_->Draw(*interface);
  OverlayFigures figures;
  figures.sceneName = scene.name;
  figures.frameSeconds = overlay_.averageFrameSeconds();
  figures.drawCalls = renderer_->stats().drawCalls + ui_->drawCalls();
  figures.triangles = renderer_->stats().triangles;
  figures.objects = scene.objectCount();
  overlay_.Draw(*ui_, figures);
  ui_->EndFrame();
  ++framesDrawn_;

  if (frame_) {
    frame_->MarkDrawn();
    frame_->BlitToWindow(w, h);
  }
  SDL_GL_SwapWindow(window_);
}

bool DesktopPlatform::RunFrame(Scene& scene, float deltaSeconds) {
  if (!ok()) return false;
  PollEvents(scene);
  if (quit_) return false;
  const int loads = scene.loadCount();
  scene.Step(deltaSeconds);
  if (InputSystem* input = scene.GetSystem<InputSystem>(); input && input->state().keyDown(KeyCode::F1))
    overlay_.Toggle();
  // The game left (its Quit entry) as if the window were closed: this frame is the last.
  if (Application::quitRequested()) quit_ = true;
  ShowFullscreenWish();
  // A scene loaded at the end of this step (the start scene handing over to the game) has made
  // its objects but run none of their Start: its cameras stand where they were made, not where
  // their rigs put them. The window keeps the last frame until the next step has started them.
  if (scene.loadCount() == loads) DrawFrame(scene, deltaSeconds);
  return true;
}

int64_t DesktopPlatform::Run(Scene& scene, const std::function<bool()>& shouldStop) {
  if (!ok()) return 0;
  AttachAudio(scene);
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  int64_t frames = 0;
  while (!quit_ && !shouldStop()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double real = static_cast<double>(now - last) / frequency;
    last = now;
    // The first frame would count the scene's load; give it an ordinary frame's time.
    const float dt = fixedFrameTime_ > 0 ? fixedFrameTime_ : frames == 0 ? 1.0f / 60.0f : ClampFrameTime(real);
    if (frames > 0) overlay_.AddFrameTime(static_cast<float>(real));
    if (!RunFrame(scene, dt)) break;
    ++frames;
  }
  return frames;
}

bool DesktopPlatform::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!ok() || !frame_ || !frame_->Read(rgba)) return false;
  width = frame_->width();
  height = frame_->height();
  FlipRows(rgba, width, height);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

bool DesktopPlatform::SaveScreenshot(const std::string& path) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  std::string reason = frame_ ? "no frame has been drawn yet" : "the window does not keep its frames";
  if (ReadFrame(rgba, w, h) && WritePng(path, w, h, rgba, reason)) {
    Log::Info("Saved the screenshot \"" + path + "\"");
    return true;
  }
  Log::Error("Could not save the screenshot \"" + path + "\": " + reason);
  return false;
}

}  // namespace regolith
