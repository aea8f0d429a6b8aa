#pragma once
// Application: what game code asks of the program around the scene, without knowing the backend.
// Quit ends the run the way closing the window does (the frame loop stops before its next frame,
// and the program's normal end saves what is queued). The fullscreen wish is what the window
// backend shows: it compares it with the window once per frame and switches when they differ;
// headless runs keep the wish and show nothing. A wish held by the command line (`--fullscreen`)
// wins for the run: later wishes are kept for the next run's settings, not shown.
//
// Process-wide, like Screen: it belongs to the run, not to a scene (a reload keeps both).
namespace regolith {

class Application {
 public:
  static void Quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }

  static void SetFullscreen(bool on) {
    if (!fullscreenHeld_) fullscreen_ = on;
  }
  // The command line's choice: shown for the whole run, whatever SetFullscreen asks later.
  static void HoldFullscreen(bool on) {
    fullscreen_ = on;
    fullscreenHeld_ = true;
  }
  static bool fullscreen() { return fullscreen_; }
  static bool fullscreenHeld() { return fullscreenHeld_; }

  // Back to the start (a new run, or a test).
  static void Reset() {
    quitRequested_ = false;
    fullscreen_ = false;
    fullscreenHeld_ = false;
  }

 private:
  static inline bool quitRequested_ = false;
  static inline bool fullscreen_ = false;
  static inline bool fullscreenHeld_ = false;
};

}  // namespace regolith
