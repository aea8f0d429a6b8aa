#pragma once
// ProbeAlsaOutput: whether the sound library under SDL's "alsa" driver can open its default
// output, asked with that library's error printer silenced. Without a sound card (a CI machine,
// a virtual X server) the library prints a dozen "ALSA lib ..." lines on stderr when SDL opens
// the device; asking first, quietly, lets the game say it once in its own log instead and not
// open the device at all. The library is loaded at run time, as SDL itself loads it, so the game
// does not link it; where it cannot be loaded the answer is Unknown and SDL goes on as before.
namespace regolith {

enum class AlsaOutput { Available, Missing, Unknown };

AlsaOutput ProbeAlsaOutput();

}  // namespace regolith
