/*
 * Turns music strings, single tones and a beep into speaker calls placed on one shared timeline,
 * kept in milliseconds on the host's clock. Each entry point that makes sound first brings the
 * timeline up to the present, then schedules sounds that push its end forward, and may finally
 * wait for that end. The music settings outlive the string that set them, so one string can fix
 * tempo or background mode for the next. Background mode also keeps play_tone from waiting, while
 * beep waits regardless.
 */
#include "platform/sound.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/host.h"
#include "platform/host_calls.h"
#include "platform/program.h"

namespace platform {

namespace {

// Timer divisors of octave 0 from C to B; each octave up halves them by a right shift. A in octave
// 2 is 10847 >> 2 = 2711, and 1193180 / 2711 gives about 440 Hz.
constexpr int kDivisors[12] = {18078, 17016, 16070, 15225, 14463, 13559, 12761, 12052, 11418, 10847, 10220, 9642};
constexpr double kTimerHz = 1193180.0;
// A string that starts at most this late after the previous one still follows it without a
// gap, so the game's pace is set by the timeline, not by the time spent drawing and polling.
constexpr double kCatchUpMs = 50.0;

MusicState music;
double timeline_end = 0;

// With the timeline ending at 1000, a call at 1040 still starts at 1000, but a call at 1060 moves
// the start to 1060.
double start_time() {
  double now = host().now_ms();
  if (now > timeline_end + kCatchUpMs) timeline_end = now;
  return timeline_end;
}

// The part of total_ms beyond sound_ms makes no speaker call; it just advances the timeline and so
// separates two notes. A pure rest is sent as 0 Hz.
void schedule(double sound_ms, double total_ms, double hz) {
  double start = timeline_end;
  if (sound_ms > 0) host().speaker(start, sound_ms, hz);
  if (hz == 0 && total_ms > 0 && sound_ms <= 0) host().speaker(start, total_ms, 0);
  timeline_end = start + total_ms;
}

class MusicParser {
 public:
  explicit MusicParser(std::string_view s) : s_(s) {}

  // One note or rest queued in background mode cancels the final wait for the whole string, even
  // if MF follows it.
  void run() {
    start_time();
    while (skip_blanks()) {
      char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s_[i_++])));
      switch (c) {
        case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G': note(c); break;
        case 'P': rest(); break;
        case 'O': music.octave = std::clamp(number(music.octave), 0, 6); break;
        case 'L': music.length = std::clamp(number(music.length), 1, 64); break;
        case 'T': music.tempo = std::clamp(number(music.tempo), 32, 255); break;
        case 'M': mode(); break;
        default: reject("unknown command");
      }
    }
    if (!queued_in_background_) host_wait_until(timeline_end);
  }

 private:
  bool skip_blanks() {
    while (i_ < s_.size() && s_[i_] == ' ') ++i_;
    return i_ < s_.size();
  }
  bool digit_next() {
    skip_blanks();
    return i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]));
  }
  // Without digits the fallback stands, so a bare "L" changes nothing. The cap of 9999 keeps long
  // digit runs from overflowing.
  int number(int fallback) {
    if (!digit_next()) return fallback;
    int n = 0;
    while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) n = std::min(n * 10 + (s_[i_++] - '0'), 9999);
    return n;
  }
  // Each dot adds half of the previous addition: 500 ms with two dots is 500 + 250 + 125 = 875 ms.
  double dotted(double ms) {
    double add = ms / 2, total = ms;
    while (skip_blanks() && s_[i_] == '.') {
      ++i_;
      total += add;
      add /= 2;
    }
    return total;
  }
  // A whole note is four beats, hence 4 * 60000 ms: tempo 120 and length 4 give 500 ms.
  double length_ms(int k) const { return 240000.0 / (music.tempo * k); }

  void note(char letter) {
    static constexpr int steps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int step = steps[letter - 'A'];
    if (skip_blanks() && (s_[i_] == '#' || s_[i_] == '+' || s_[i_] == '-')) {
      bool sharp = s_[i_++] != '-';
      // Refusing these four also keeps step within 0..11; B sharp would index 12 and C flat -1.
      if ((sharp && (letter == 'E' || letter == 'B')) || (!sharp && (letter == 'F' || letter == 'C')))
        reject("a sharp or flat that does not exist");
      step += sharp ? 1 : -1;
    }
    // A number after the letter applies to this note alone and leaves music.length as it was.
    int k = std::clamp(number(music.length), 1, 64);
    double total = dotted(length_ms(k));
    int divisor = kDivisors[step] >> music.octave;
    double hz = kTimerHz / divisor;
    double fraction = music.articulation == Articulation::legato ? 1.0
                      : music.articulation == Articulation::staccato ? 0.75 : 0.875;
    played(total * fraction, total, hz);
  }

  void rest() {
    int k = std::clamp(number(music.length), 1, 64);
    played(0, dotted(length_ms(k)), 0);
  }

  void played(double sound_ms, double total_ms, double hz) {
    schedule(sound_ms, total_ms, hz);
    if (music.background) queued_in_background_ = true;
  }

  void mode() {
    if (!skip_blanks()) reject("M without a mode");
    switch (std::toupper(static_cast<unsigned char>(s_[i_++]))) {
      case 'N': music.articulation = Articulation::normal; break;
      case 'L': music.articulation = Articulation::legato; break;
      case 'S': music.articulation = Articulation::staccato; break;
      case 'F': music.background = false; break;
      case 'B': music.background = true; break;
      default: reject("unknown M command");
    }
  }

  [[noreturn]] void reject(const char* why) {
    fatal_error("Music string \"" + std::string(s_) + "\": " + why + " at position " + std::to_string(i_));
  }

  std::string_view s_;
  size_t i_ = 0;
  bool queued_in_background_ = false;
};

}  // namespace

void play_music(std::string_view s) { MusicParser(s).run(); }

// 18.2 ticks last 1000 ms. Frequencies under 37 are raised to 37, so 0 sounds a low tone instead
// of a rest.
void play_tone(double frequency, double ticks) {
  start_time();
  double ms = ticks * 1000.0 / 18.2;
  schedule(ms, ms, std::max(frequency, 37.0));
  if (!music.background) host_wait_until(timeline_end);
}

void beep() {
  start_time();
  schedule(250, 250, 800);
  host_wait_until(timeline_end);
}

const MusicState& music_state() { return music; }
void reset_music_state() {
  music = MusicState{};
  timeline_end = host().now_ms();
}
double speaker_queue_end() { return timeline_end; }

}  // namespace platform
