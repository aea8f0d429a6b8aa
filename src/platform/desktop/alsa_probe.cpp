#include "platform/desktop/alsa_probe.h"

#include <dlfcn.h>

namespace regolith {

namespace {

// The few entry points asked for, by their C signatures (stable since the library's 1.0): the
// game has no build-time need of its headers.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetErrorHandler = int (*)(ErrorHandler);
using PcmOpen = int (*)(void** pcm, const char* name, int stream, int mode);
using PcmClose = int (*)(void* pcm);
constexpr int kPlayback = 0;  // SND_PCM_STREAM_PLAYBACK
constexpr int kNonBlock = 1;  // SND_PCM_NONBLOCK: a device another program holds answers at once

void Quiet(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

AlsaOutput ProbeAlsaOutput() {
  void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!library) return AlsaOutput::Unknown;
  auto setHandler = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
  auto open = reinterpret_cast<PcmOpen>(dlsym(library, "snd_pcm_open"));
  auto close = reinterpret_cast<PcmClose>(dlsym(library, "snd_pcm_close"));
  AlsaOutput answer = AlsaOutput::Unknown;
  if (setHandler && open && close) {
    setHandler(&Quiet);
    void* pcm = nullptr;
    answer = open(&pcm, "default", kPlayback, kNonBlock) == 0 ? AlsaOutput::Available : AlsaOutput::Missing;
    if (pcm) close(pcm);
    setHandler(nullptr);  // the library's own printer again, for whatever a real device has to say
  }
  dlclose(library);
  return answer;
}

}  // namespace regolith
