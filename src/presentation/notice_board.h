#pragma once
// NoticeBoard: the notice line, where the game tells the player something short ("Could not save
// data5.json", "You need a pick to mine"). It sits on a text widget of the main canvas and shows
// the queued messages one after another, each for `showSeconds` (fading in and out over
// `fadeSeconds`), then hides the text. A message already showing or waiting is not queued twice.
// Each message is logged ("Notice: ...") when it goes on screen.
//
// It also brings the storage problems to the screen: it takes StorageProblems' new messages when it
// starts and whenever the problem count has grown (one number compared per frame).
//
// Published as the scene's single `instance` (absent when the scene has none). Owns its queue.
#include <cstdint>
#include <deque>
#include <string>

#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class Graphic;
class Text;

class NoticeBoard : public Behaviour {
 public:
  static inline Ref<NoticeBoard> instance;

  float showSeconds = 4.0f;
  float fadeSeconds = 0.35f;
  // A panel behind the text, faded with it (optional).
  Ref<Graphic> backdrop;

  void Show(std::string text);

  // The message on screen, empty when none is.
  const std::string& showing() const { return showing_; }
  size_t waiting() const { return queue_.size(); }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Finds the label and keeps the authored alphas; at the first Start or Show, whichever comes
  // first (the backdrop is set after the board is added).
  void Prepare();
  void TakeStorageProblems();
  void ShowNext();
  void SetVisibility(float fraction);

  bool prepared_ = false;
  Text* label_ = nullptr;
  float labelAlpha_ = 1;
  float backdropAlpha_ = 1;
  std::deque<std::string> queue_;
  std::string showing_;
  float shownFor_ = 0;
  std::uint64_t problemsSeen_ = 0;
};

}  // namespace regolith
