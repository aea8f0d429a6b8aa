/*
 * Most of the work happens in Start, where the self-removing behaviours also schedule their
 * object's end. Only the fade, through a routine, and the particle sound, through Update, go on
 * working frame by frame.
 */
#include "presentation/effects.h"

#include <algorithm>

#include "core/audio/audio_source.h"
#include "core/render/obstruction_fader.h"
#include "core/render/particle_effect.h"
#include "core/scene/time.h"
#include "core/ui/image.h"

namespace regolith {

void TimedObjectDestroyer::Start() { Destroy(&gameObject(), lifeTime); }

void DestroyParticle::Start() {
  if (lifeTime == 0) {
    if (const auto* effect = GetComponent<ParticleEffect>()) lifeTime = effect->duration;
  }
  Destroy(&gameObject(), lifeTime);
}

void Fade_out::Start() {
  im = GetComponent<Image>();
  if (im) {
    im->SetAlpha(1);
    StartRoutine([this] {
      // The image is checked on every step because it may go before the routine ends.
      if (!im || im->color.a <= 0) return Wait::Done();
      // A frame of 0.1 s takes 0.1 / 5 = 0.02 of alpha, so the fade lasts five seconds at any
      // frame rate.
      im->SetAlpha(std::max(0.0f, im->color.a - Time::deltaTime() / kFadeSeconds));
      return Wait::NextFrame();
    });
  }
  Destroy(&gameObject(), kLifeSeconds);
}

void FadeToMe::Start() { ObstructionFader::Register(gameObject()); }

void FadeToMe::OnDestroy() {
  if (auto* fader = gameObject().scene().GetSystem<ObstructionFader>()) fader->Remove(gameObject());
}

void PlanetsUI::Show() { gameObject().SetActive(true); }

void PlanetsUI::Hide() { gameObject().SetActive(false); }

void ParticleSound::Start() { source_ = GetComponent<AudioSource>(); }

void ParticleSound::Update() {
  if (!emitter) return;
  const int count = emitter->particleCount();
  // Compares totals only: two births and two deaths in one frame leave the count equal and make no
  // sound.
  if (count > particleNum && source_) {
    source_->clip = OnBirthSound;
    source_->Play();
  }
  particleNum = count;
}

}  // namespace regolith
