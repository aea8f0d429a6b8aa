/*
 * Turns calls on a source into operations on the scene's AudioSystem, which holds the voices; the
 * source keeps only the id of its latest main voice, with 0 for none. Starts are refused while the
 * source is disabled, but stopping, pausing and queries go through in either state. Without a
 * system the calls do nothing and the queries answer false or 0.
 */
#include "core/audio/audio_source.h"

#include <string>

#include "core/audio/audio_system.h"
#include "core/log/log.h"
#include "core/scene/scene.h"

namespace regolith {

AudioSystem* AudioSource::system() const { return scene().GetSystem<AudioSystem>(); }

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("AudioSource on '") + gameObject().name + "': " + what +
               " ignored while the source is disabled or its object inactive");
  return false;
}

void AudioSource::Play() {
  if (!clip || !CanPlay("Play")) return;
  AudioSystem* s = system();
  if (!s) return;
  // Start only appends, so without this a second Play would sound over the first.
  if (voice_) s->StopVoice(voice_);
  voice_ = s->Start(*this, clip, 1.0f, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("AudioSource on '" + gameObject().name + "': PlayOneShot without a clip");
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  if (AudioSystem* s = system()) s->Start(*this, oneShot, volumeScale, true);
}

void AudioSource::Stop() {
  voice_ = 0;
  if (AudioSystem* s = system()) s->StopAll(handle());
}

void AudioSource::Pause() {
  if (AudioSystem* s = system()) s->SetPaused(handle(), true);
}

void AudioSource::UnPause() {
  if (AudioSystem* s = system()) s->SetPaused(handle(), false);
}

bool AudioSource::isPlaying() const {
  AudioSystem* s = system();
  return s && s->AnyPlaying(handle());
}

float AudioSource::time() const {
  AudioSystem* s = system();
  return s && voice_ ? s->PositionOf(voice_) : 0.0f;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // Release lets unpaused one-shots play out, while Stop would cut them off.
  if (removing()) {
    OnDestroy();
  } else {
    Stop();
  }
}

void AudioSource::OnDestroy() {
  voice_ = 0;
  if (AudioSystem* s = system()) s->Release(*this);
}

}  // namespace regolith
