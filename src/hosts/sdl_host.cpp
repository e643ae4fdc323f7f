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

#include "platform/cp437.h"
#include "platform/files.h"
#include "hosts/hosts.h"
#include "hosts/real_clock_host.h"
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
  explicit WindowHost(const HostOptions& o) : options_(o) {}

  bool open() {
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
                               240 * scale, SDL_WINDOW_RESIZABLE | (options_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window_) {
      std::cerr << "vornathel: cannot open a window: " << SDL_GetError() << "\n";
      return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
      std::cerr << "vornathel: cannot draw in the window: " << SDL_GetError() << "\n";
      return false;
    }
    SDL_StartTextInput();
    if (!options_.mute) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !speaker_.open(now_ms()))
        std::cerr << "vornathel: no audio device (" << SDL_GetError() << "); playing silently\n";
    }
    return true;
  }

  void close() {
    speaker_.close();
    if (picture_) SDL_DestroyTexture(picture_);
    if (scaled_) SDL_DestroyTexture(scaled_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  void speaker(double start_ms, double dur_ms, double hz) override { speaker_.add(start_ms, dur_ms, hz); }

  void on_fatal(const std::string& message) override {
    if (display().mode != ScreenMode::text) {
      set_screen_mode(ScreenMode::text);
      print_text(message);
      print_newline();
    }
    print_newline();
    print_text("Press any key.");
    clear_keys();
    try {
      while (!key_waiting()) idle_poll();
    } catch (const ProgramExit&) {
    }
  }

 protected:
  void service() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (stop_requested) throw ProgramExit{0};
    speaker_.resync(now_ms());
    if (display().generation != shown_ || dirty_) present();
  }

 private:
  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: stop_requested = true; break;
      case SDL_WINDOWEVENT: dirty_ = true; break;
      case SDL_TEXTINPUT: {
        // Typed characters arrive as UTF-8 whatever the layout (AltGr included); the game
        // reads CP437. Codes above 173 are no letters the game takes, and one of them is the
        // battle's hidden win key, which a keyboard must not produce.
        auto cp = utf8_to_cp437(e.text.text);
        if (cp)
          for (char c : *cp)
            if (static_cast<unsigned char>(c) <= 173) push_key(std::string(1, c));
        break;
      }
      case SDL_KEYDOWN: key(e.key.keysym); break;
      default: break;
    }
  }

  void key(const SDL_Keysym& k) {
    const bool alt = k.mod & KMOD_ALT, ctrl = k.mod & KMOD_CTRL;
    switch (k.sym) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        if (alt) toggle_fullscreen();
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

  void toggle_fullscreen() {
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    dirty_ = true;
  }

  void screenshot() {
    for (int n = 1; n < 10000; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "vornathel-%03d.png", n);
      if (std::filesystem::exists(name)) continue;
      if (!write_screen_png(name)) std::cerr << "vornathel: cannot write " << name << "\n";
      return;
    }
  }

  void present() {
    const Display& d = display();
    shown_ = d.generation;
    dirty_ = false;
    if (!picture_ || picture_w_ != d.width || picture_h_ != d.height) {
      if (picture_) SDL_DestroyTexture(picture_);
      picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, d.width, d.height);
      SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
      picture_w_ = d.width;
      picture_h_ = d.height;
    }
    std::vector<uint32_t> rgb = screen_rgb();
    for (uint32_t& p : rgb) p |= 0xFF000000u;
    SDL_UpdateTexture(picture_, nullptr, rgb.data(), d.width * 4);

    // 4:3 letterbox; the picture is first enlarged by a whole factor (sharp, even rows),
    // then smoothly fitted, so 200- and 400-line modes stretch as on the original monitor.
    int ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &ww, &wh);
    int dw = ww, dh = ww * 3 / 4;
    if (dh > wh) { dh = wh; dw = wh * 4 / 3; }
    SDL_Rect dest{(ww - dw) / 2, (wh - dh) / 2, dw, dh};
    int factor = std::max(1, (dh + d.height - 1) / d.height);
    if (!scaled_ || scaled_w_ != d.width * factor || scaled_h_ != d.height * factor) {
      if (scaled_) SDL_DestroyTexture(scaled_);
      scaled_w_ = d.width * factor;
      scaled_h_ = d.height * factor;
      scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, scaled_w_, scaled_h_);
      SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
    }
    uint32_t border = attribute_rgb(0);
    SDL_SetRenderTarget(renderer_, scaled_);
    SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, (border >> 16) & 0xFF, (border >> 8) & 0xFF, border & 0xFF, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, scaled_ ? scaled_ : picture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
  }

  HostOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* picture_ = nullptr;
  SDL_Texture* scaled_ = nullptr;
  int picture_w_ = 0, picture_h_ = 0, scaled_w_ = 0, scaled_h_ = 0;
  uint64_t shown_ = ~0ull;
  bool dirty_ = true;
  Speaker speaker_;
};

}  // namespace

int run_window(const HostOptions& options) {
  std::signal(SIGINT, on_signal);
  std::signal(SIGTERM, on_signal);
  WindowHost window(options);
  if (!window.open()) {
    window.close();
    return 1;
  }
  int status = run_game_on(window, options, static_cast<uint64_t>(std::time(nullptr)) ^ SDL_GetPerformanceCounter());
  window.close();
  return status;
}

}  // namespace hosts
