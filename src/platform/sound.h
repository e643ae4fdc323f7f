// The PC speaker: the music macro language, tones and the beep.
#pragma once
#include <string_view>

namespace platform {

void play_music(std::string_view s);
// A square wave of frequency hz for ticks clock ticks of 1/18.2 s (ticks may be fractional).
void play_tone(double frequency, double ticks);
void beep();

enum class Articulation { normal, legato, staccato };
struct MusicState {
  int octave = 4;
  int length = 4;
  int tempo = 120;
  Articulation articulation = Articulation::normal;
  bool background = false;
};
const MusicState& music_state();
void reset_music_state();

// Game clock time (ms) at which everything queued on the speaker has been played.
double speaker_queue_end();

}  // namespace platform
