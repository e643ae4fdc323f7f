// The window host: the emulated display in an SDL window, the speaker through SDL audio,
// keys from SDL events. Nothing outside this file knows SDL exists.
#include <SDL.h>

#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>

#include "hosts/frame_scaler.h"
#include "hosts/hosts.h"
#include "hosts/install_paths.h"
#include "hosts/key_script.h"
#include "hosts/player_keys.h"
#include "hosts/real_clock_host.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/screen.h"

namespace hosts {

using namespace platform;

namespace {

std::atomic<bool> stop_requested{false};
void on_signal(int) { stop_requested = true; }

constexpr int kRate = 44100;
constexpr double kLatencyMs = 60;  // the speaker plays this far behind the game clock

// The speaker: a queue of tones on the game clock, played as a square wave.
class Speaker {
 public:
  bool open(double now_ms) {
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &Speaker::callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) return false;
    clock_ms_ = now_ms - kLatencyMs;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }
  void close() {
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  void add(double start_ms, double dur_ms, double hz) {
    if (!device_ || hz <= 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back({start_ms, start_ms + dur_ms, hz});
  }
  // Keeps the audio clock near the game clock; a large gap (a stall) is jumped over.
  void resync(double now_ms) {
    if (!device_) return;
    std::lock_guard<std::mutex> lock(mutex_);
    double target = now_ms - kLatencyMs;
    if (std::fabs(clock_ms_ - target) > 80) clock_ms_ = target;
  }

 private:
  struct Tone { double start, end, hz; };
  static void callback(void* self, Uint8* stream, int len) { static_cast<Speaker*>(self)->fill(reinterpret_cast<int16_t*>(stream), len / 2); }
  void fill(int16_t* out, int n) {
    std::lock_guard<std::mutex> lock(mutex_);
    const double step = 1000.0 / kRate;
    for (int i = 0; i < n; ++i, clock_ms_ += step) {
      while (!queue_.empty() && queue_.front().end <= clock_ms_) queue_.pop_front();
      double hz = 0;
      for (const Tone& t : queue_) {
        if (t.start > clock_ms_) break;
        if (clock_ms_ < t.end) { hz = t.hz; break; }
      }
      if (hz > 0) {
        phase_ += hz / kRate;
        phase_ -= std::floor(phase_);
        out[i] = phase_ < 0.5 ? 5000 : -5000;
      } else {
        out[i] = 0;
      }
    }
  }
  SDL_AudioDeviceID device_ = 0;
  std::mutex mutex_;
  std::deque<Tone> queue_;
  double clock_ms_ = 0;
  double phase_ = 0;
};

class WindowHost : public RealClockHost {
 public:
  explicit WindowHost(const HostOptions& o) : options_(o) { max_rest_ms_ = 50; }

  // Plays a recording back: its keys arrive at the host calls they arrived in when it was
  // made, so the game takes the same path; a key of the viewer's stops it.
  void replay(const KeyScript& script) {
    replaying_ = true;
    for (const TypedKey& k : script.typed) replay_.add(k);
    if (script.end) replay_.set_end(*script.end);
  }

  bool open() {
    // The picture goes to the window's own framebuffer (shared memory on X11), drawn by the
    // frame scaler: without a GPU, SDL's accelerated path is a software GL that costs more
    // than the whole game. A user's SDL_FRAMEBUFFER_ACCELERATION still wins.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      std::cerr << "vornathel: cannot open a window: " << SDL_GetError() << "\n";
      return false;
    }
    int scale = options_.scale;
    if (scale <= 0) {
      SDL_Rect usable{0, 0, 1280, 960};
      SDL_GetDisplayUsableBounds(0, &usable);
      scale = std::max(1, std::min(usable.w * 9 / 10 / 320, usable.h * 9 / 10 / 240));
    }
    window_ = SDL_CreateWindow("VORNATHEL 3 - Morvaleth.", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * scale,
                               240 * scale, SDL_WINDOW_RESIZABLE);
    if (!window_) {
      std::cerr << "vornathel: cannot open a window: " << SDL_GetError() << "\n";
      return false;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    events_wake_ = driver == "x11" || driver == "wayland";
    if (options_.fullscreen) set_fullscreen(true);
    SDL_StartTextInput();
    if (!options_.mute) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !speaker_.open(now_ms()))
        std::cerr << "vornathel: no audio device (" << SDL_GetError() << "); playing silently\n";
    }
    return true;
  }

  void close() {
    speaker_.close();
    if (shadow_) SDL_FreeSurface(shadow_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  void speaker(double start_ms, double dur_ms, double hz) override {
    pace_.busy();
    speaker_.add(start_ms, dur_ms, hz);
  }
  void wait_until(double t_ms) override {
    pace_.busy();
    RealClockHost::wait_until(t_ms);
  }
  // At a prompt the game sleeps in the event queue until a key (or anything else) wakes it.
  void idle_poll() override {
    const double rest_ms = pace_.poll_rest_ms(display().generation);
    service();
    rest(rest_ms);
  }

  void on_fatal(const std::string& message) override { show_fatal_until_key(*this, message); }

 protected:
  void service() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (replaying_) {
      replay_.type_due(now_ms());
      if (replay_.end_due(now_ms())) stop_requested = true;
    }
    if (stop_requested) throw ProgramExit{0};
    speaker_.resync(now_ms());
    if (display().generation != shown_ && now_ms() >= next_frame_ms_) present();
  }

  // Sleeps in the event queue, so a key or a window change wakes the game at once; a picture
  // held back by the frame pace is shown when its time comes.
  void rest(double ms) override {
    if (display().generation != shown_) ms = std::min(ms, std::max(0.0, next_frame_ms_ - now_ms()));
    // Only some video drivers can sleep until an event; on the others SDL would wake every
    // millisecond to look, so the game sleeps plainly and reads the events when it wakes.
    if (ms < 1 || !events_wake_) {
      RealClockHost::rest(ms);
      return;
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(ms))) handle(e);
  }

 private:
  static constexpr double kFrameMs = 1000.0 / 60;  // at most one picture per display refresh

  static bool is_modifier(SDL_Keycode k) {
    return k == SDLK_LALT || k == SDLK_RALT || k == SDLK_LSHIFT || k == SDLK_RSHIFT || k == SDLK_LCTRL ||
           k == SDLK_RCTRL || k == SDLK_LGUI || k == SDLK_RGUI || k == SDLK_MODE;
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: stop_requested = true; break;
      case SDL_WINDOWEVENT:
        // A resize, a fullscreen switch or an uncovered window: draw the whole frame anew.
        surface_ = nullptr;
        shown_ = ~0ull;
        break;
      case SDL_TEXTINPUT: {
        if (replaying_) break;
        // Typed characters arrive as UTF-8 whatever the layout (AltGr included).
        for (char c : keyboard_characters(e.text.text)) push_key(std::string(1, c));
        break;
      }
      case SDL_KEYDOWN: key(e.key.keysym); break;
      default: break;
    }
  }

  void key(const SDL_Keysym& k) {
    const bool alt = k.mod & KMOD_ALT, ctrl = k.mod & KMOD_CTRL;
    if (replaying_ && !(alt && (k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER)) && k.sym != SDLK_F12 &&
        !is_modifier(k.sym)) {
      stop_requested = true;
      return;
    }
    switch (k.sym) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        if (alt) set_fullscreen(!fullscreen_);
        else push_key("\r");
        return;
      case SDLK_ESCAPE: push_key("\x1b"); return;
      case SDLK_BACKSPACE: push_key("\b"); return;
      case SDLK_TAB: push_key("\t"); return;
      case SDLK_UP: push_key(key_up); return;
      case SDLK_DOWN: push_key(key_down); return;
      case SDLK_LEFT: push_key(key_left); return;
      case SDLK_RIGHT: push_key(key_right); return;
      case SDLK_DELETE: push_key(key_delete); return;
      case SDLK_F12: screenshot(); return;
      case SDLK_c:
        if (ctrl) stop_requested = true;
        return;
      default: return;
    }
  }

  // Fullscreen is a borderless window over the whole display: it needs nothing of a window
  // manager, so it works the same on any desktop and under a bare X server, and leaving it puts
  // the window back where and as large as it was. The picture follows the real size.
  void set_fullscreen(bool on) {
    if (on == fullscreen_) return;
    fullscreen_ = on;
    if (on) {
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
      SDL_Rect bounds{0, 0, windowed_.w, windowed_.h};
      SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds);
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
      SDL_RaiseWindow(window_);
    } else {
      SDL_SetWindowBordered(window_, SDL_TRUE);
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    surface_ = nullptr;
    shown_ = ~0ull;
  }

  // In the current folder when it can be written, else in the pictures or the home folder.
  void screenshot() {
    const std::filesystem::path dir = screenshot_dir_of_this_process();
    for (int n = 1; n < 10000; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "vornathel-%03d.png", n);
      const std::filesystem::path file = std::filesystem::absolute(dir / name).lexically_normal();
      if (std::filesystem::exists(file)) continue;
      if (write_screen_png(file.string())) std::cout << "vornathel: screenshot saved as " << file.string() << std::endl;
      else std::cerr << "vornathel: cannot write " << file.string() << "\n";
      return;
    }
  }

  // The frame is the window's surface when it holds 32-bit pixels, else a 32-bit shadow blitted
  // onto it. Its size is read on every frame, so a size change can never leave a stale picture.
  void present() {
    if (!surface_) {
      surface_ = SDL_GetWindowSurface(window_);
      if (!surface_) return;
      scaler_.invalidate();
      if (shadow_) SDL_FreeSurface(shadow_);
      shadow_ = nullptr;
      if (surface_->format->BytesPerPixel != 4)
        shadow_ = SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, SDL_PIXELFORMAT_XRGB8888);
    }
    SDL_Surface* target = shadow_ ? shadow_ : surface_;
    std::array<uint32_t, 16> colours{};
    for (int c = 0; c < 16; ++c) {
      uint32_t rgb = colour_rgb(c);
      colours[c] = SDL_MapRGB(target->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    std::vector<Rect> changed = scaler_.update(
        display(), colours, {static_cast<uint32_t*>(target->pixels), target->w, target->h, target->pitch / 4});
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    shown_ = display().generation;
    next_frame_ms_ = now_ms() + kFrameMs;
    if (changed.empty()) return;
    std::vector<SDL_Rect> rects;
    for (const Rect& r : changed) {
      rects.push_back({r.x, r.y, r.w, r.h});
      if (shadow_) SDL_BlitSurface(shadow_, &rects.back(), surface_, &rects.back());
    }
    if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0) surface_ = nullptr;
  }

  HostOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // owned by the window
  SDL_Surface* shadow_ = nullptr;
  FrameScaler scaler_;
  uint64_t shown_ = ~0ull;
  double next_frame_ms_ = 0;
  bool fullscreen_ = false;
  bool events_wake_ = false;
  SDL_Rect windowed_{};
  PromptPace pace_;
  Speaker speaker_;
  bool replaying_ = false;
  TypedKeys replay_;
};

}  // namespace

int run_window(const HostOptions& given) {
  HostOptions options = given;
  KeyScript recording;
  if (!options.replay_file.empty()) {
    if (!read_key_script(options.replay_file, recording, options)) return 2;
    if (!recording.timed) {
      std::cerr << "vornathel: " << options.replay_file << " gives no moments for its keys: --replay takes a recording\n";
      return 2;
    }
  }
  std::signal(SIGINT, on_signal);
  std::signal(SIGTERM, on_signal);
  WindowHost window(options);
  if (!window.open()) {
    window.close();
    return 1;
  }
  if (recording.timed) window.replay(recording);
  int status = run_game_on(window, options, static_cast<uint64_t>(std::time(nullptr)) ^ SDL_GetPerformanceCounter());
  window.close();
  return status;
}

}  // namespace hosts
