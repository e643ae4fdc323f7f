// The headless host: the game on a virtual clock, fed by a key script, with dumps at the stop.
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>

#include "hosts/hosts.h"
#include "hosts/key_script.h"
#include "hosts/virtual_host.h"
#include "platform/image.h"

namespace hosts {

using namespace platform;

namespace {

// Writes one line per event: start and duration in milliseconds, then the frequency in hertz. The
// stream's state at the end tells the caller whether a failure was seen.
bool write_sound_log(const std::string& path, const std::vector<SoundEvent>& log) {
  std::ofstream f(path);
  char line[96];
  for (const SoundEvent& e : log) {
    std::snprintf(line, sizeof line, "%.3f %.3f %.2f\n", e.start_ms, e.duration_ms, e.hz);
    f << line;
  }
  return static_cast<bool>(f);
}

// The speaker as a square wave, 16-bit mono at 44.1 kHz.
bool write_wav(const std::string& path, const std::vector<SoundEvent>& log) {
  constexpr int rate = 44100;
  double end_ms = 0;
  for (const SoundEvent& e : log) end_ms = std::max(end_ms, e.start_ms + e.duration_ms);
  // The extra sample keeps the buffer from being empty when the log has no events.
  std::vector<int16_t> samples(static_cast<size_t>(end_ms * rate / 1000.0) + 1, 0);
  for (const SoundEvent& e : log) {
    // An event without a frequency is a rest: its samples stay zero, though it still counts
    // towards the length.
    if (e.hz <= 0) continue;
    size_t first = static_cast<size_t>(e.start_ms * rate / 1000.0);
    size_t last = std::min(samples.size(), static_cast<size_t>((e.start_ms + e.duration_ms) * rate / 1000.0));
    for (size_t s = first; s < last; ++s) {
      // The position within the current cycle, from 0 up to 1, starting afresh with each event. At
      // 441 Hz a cycle is 100 samples, 50 high and then 50 low.
      double phase = std::fmod((s - first) * e.hz / rate, 1.0);
      samples[s] = phase < 0.5 ? 6000 : -6000;
    }
  }
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, plus the samples.
  f.write("RIFF", 4); u32(36 + bytes); f.write("WAVE", 4);
  f.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
  f.write("data", 4); u32(bytes);
  f.write(reinterpret_cast<const char*>(samples.data()), bytes);
  return static_cast<bool>(f);
}

}  // namespace

int run_headless(const HostOptions& given) {
  // A copy, because read_key_script stores a recording's seed in the options it is given.
  HostOptions options = given;
  if (!options.replay_file.empty()) {
    std::cerr << "vornathel: --replay plays a recording in the window; a headless run takes it with --keys\n";
    return 2;
  }
  VirtualHost vh;
  vh.max_ms = options.max_seconds * 1000.0;
  vh.idle_ms = options.idle_seconds * 1000.0;
  // The whole script is read and checked before the game starts, so a mistake in it ends the run
  // with status 2 and no dumps.
  if (!options.keys_file.empty()) {
    KeyScript script;
    if (!read_key_script(options.keys_file, script, options)) return 2;
    give_to_host(script, vh);
  }
  int status = run_game_on(vh, options, static_cast<uint64_t>(std::time(nullptr)));
  if (status == 3) std::cerr << "vornathel: stopped after " << options.max_seconds << " s of game time\n";
  // With &= each requested dump is still attempted after an earlier one failed. A failure is
  // reported on stderr and leaves the game's exit status as it is.
  bool dumped = true;
  if (!options.screen_png.empty()) dumped &= write_screen_png(options.screen_png);
  if (!options.screen_text.empty()) {
    std::ofstream f(options.screen_text, std::ios::binary);
    f << screen_text_utf8();
    dumped &= static_cast<bool>(f);
  }
  if (!options.sound_log.empty()) dumped &= write_sound_log(options.sound_log, vh.sound_log());
  if (!options.wav.empty()) dumped &= write_wav(options.wav, vh.sound_log());
  if (!dumped) std::cerr << "vornathel: could not write every dump file\n";
  return status;
}

}  // namespace hosts
