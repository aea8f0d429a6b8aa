#include "presentation/notice_board.h"

#include <algorithm>

#include "core/log/log.h"
#include "core/scene/time.h"
#include "core/storage/storage_problems.h"
#include "core/ui/graphic.h"
#include "core/ui/text.h"

namespace regolith {

void NoticeBoard::Awake() { instance = this; }

void NoticeBoard::Start() {
  Prepare();
  TakeStorageProblems();
}

void NoticeBoard::Prepare() {
  if (prepared_) return;
  prepared_ = true;
  label_ = GetComponent<Text>();
  // The authored alphas are the full ones; the fades scale them.
  if (label_) labelAlpha_ = label_->color.a;
  if (backdrop) backdropAlpha_ = backdrop->color.a;
  SetVisibility(0);
}

void NoticeBoard::Show(std::string text) {
  Prepare();
  if (text.empty() || text == showing_ || std::find(queue_.begin(), queue_.end(), text) != queue_.end()) return;
  queue_.push_back(std::move(text));
  if (showing_.empty()) ShowNext();
}

void NoticeBoard::Update() {
  if (StorageProblems::reportCount() != problemsSeen_) TakeStorageProblems();
  if (showing_.empty()) return;
  // Real time: a notice stays readable for its few seconds even while the game is paused.
  shownFor_ += Time::unscaledDeltaTime();
  if (shownFor_ >= showSeconds) {
    ShowNext();
    return;
  }
  const float fade = std::max(fadeSeconds, 1e-3f);
  SetVisibility(std::clamp(std::min(shownFor_, showSeconds - shownFor_) / fade, 0.0f, 1.0f));
}

void NoticeBoard::TakeStorageProblems() {
  problemsSeen_ = StorageProblems::reportCount();
  for (std::string& message : StorageProblems::TakeNew()) Show(std::move(message));
}

void NoticeBoard::ShowNext() {
  shownFor_ = 0;
  if (queue_.empty()) {
    showing_.clear();
    SetVisibility(0);
    return;
  }
  showing_ = std::move(queue_.front());
  queue_.pop_front();
  Log::Info("Notice: " + showing_);
  if (label_) label_->text = showing_;
  SetVisibility(0);
}

void NoticeBoard::SetVisibility(float fraction) {
  // Hidden graphics are disabled, so an idle notice line draws nothing at all.
  const bool visible = fraction > 0 || !showing_.empty();
  if (label_) {
    label_->SetEnabled(visible);
    label_->color.a = labelAlpha_ * fraction;
  }
  if (backdrop) {
    backdrop->SetEnabled(visible);
    backdrop->color.a = backdropAlpha_ * fraction;
  }
}

}  // namespace regolith
