// The web host and the browser build's entry (emscripten): the picture on the page's canvas,
// keys from the page's keyboard events, the speaker on Web Audio, the game's folder in memory
// with the files the game writes kept in the browser's storage. Its browser half is web/host.js;
// the game's blocking waits become sleeps through Asyncify, so the game runs as it is.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/frame_scaler.h"
#include "hosts/hosts.h"
#include "hosts/player_keys.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/screen.h"

// The calls into web/host.js.
EM_JS(void, web_present, (const uint32_t* rgba, int width, int height, uint32_t border), {
  Module.web.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, border);
});
EM_JS(void, web_layout, (int canvas_w, int canvas_h, int x, int y, int w, int h),
      { Module.web.layout(canvas_w, canvas_h, x, y, w, h); });
EM_JS(double, web_pixel_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(void, web_toggle_fullscreen, (), { Module.web.toggleFullscreen(); });
EM_JS(void, web_tone, (double start_ms, double dur_ms, double hz), { Module.web.tone(start_ms, dur_ms, hz); });
EM_JS(void, web_audio_sync, (double now_ms), { Module.web.audioSync(now_ms); });
EM_JS(void, web_audio_pause, (int paused), { Module.web.audioPause(paused); });
EM_ASYNC_JS(void, web_load_folder, (const char* folder), { await Module.web.loadFolder(UTF8ToString(folder)); });
EM_ASYNC_JS(int, web_store_file, (const char* folder, const char* name, char* error, int error_size), {
  const problem = await Module.web.storeFile(UTF8ToString(folder), UTF8ToString(name));
  stringToUTF8(problem, error, error_size);
  return problem ? 0 : 1;
});
EM_ASYNC_JS(void, web_sleep, (double ms), { await Module.web.sleep(ms); });
EM_JS(void, web_wake, (), { Module.web.wake(); });
EM_ASYNC_JS(void, web_until_visible, (), { await Module.web.untilVisible(); });
EM_JS(void, web_ended, (int status), { Module.web.ended(status); });
EM_JS(void, web_listen_for_text, (), { Module.web.listenForText(); });
EM_JS(int, web_text_focused, (), { return Module.web.textFocused(); });

namespace hosts {

using namespace platform;

namespace {

// The game's folder in the page's memory: the data files and what the game writes.
constexpr const char* kFolder = "/vornathel";
constexpr double kFrameMs = 1000.0 / 60;

// Keys by the name the browser gives them.
struct NamedKey {
  std::string_view name;
  const std::string& key;
};
const std::string enter = "\r", escape = "\x1b", backspace = "\b", tab = "\t";
const NamedKey named_keys[] = {
    {"Enter", enter},         {"Escape", escape},     {"Backspace", backspace},
    {"Tab", tab},             {"ArrowUp", key_up},    {"ArrowDown", key_down},
    {"ArrowLeft", key_left},  {"ArrowRight", key_right}, {"Delete", key_delete},
};

// One character as UTF-8 (a key that types text), rather than a key name such as "Shift".
bool one_character(std::string_view s) {
  if (s.empty()) return false;
  const auto lead = static_cast<unsigned char>(s[0]);
  const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  return length == s.size();
}

class WebHost : public Host {
 public:
  WebHost() : start_(emscripten_get_now()) {}

  void attach() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, 1, &WebHost::on_key);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, 0, &WebHost::on_resize);
    emscripten_set_visibilitychange_callback(this, 0, &WebHost::on_visibility);
    web_listen_for_text();
    layout();
  }

  // The game clock stands still while the page is hidden, so the game resumes where it was.
  double now_ms() override { return (hidden_ ? hidden_since_ : emscripten_get_now()) - start_ - paused_; }

  void wait_until(double t_ms) override {
    pace_.busy();
    for (;;) {
      service();
      double left = t_ms - now_ms();
      if (left <= 0) return;
      if (display().generation != shown_) present();  // not stale for the whole wait
      web_sleep(left);
    }
  }

  // At a prompt the game sleeps longer, and a key wakes it at once.
  void idle_poll() override {
    const double rest_ms = pace_.poll_rest_ms(display().generation);
    const bool typed = !typed_.empty();
    service();
    if (!typed) ++empty_polls;
    web_sleep(rest_ms);
  }

  // Polls that found no key anywhere, typed or waiting: a test types its next key once the game
  // has made one since the last, as the headless host delivers a scripted key.
  uint32_t empty_polls = 0;

  void pump() override { service(); }

  void speaker(double start_ms, double dur_ms, double hz) override {
    pace_.busy();
    if (hz > 0) web_tone(start_ms, dur_ms, hz);
  }

  // The save is in the browser's storage before the game shows its confirmation.
  void file_changed(const std::string& name) override {
    char error[256] = "";
    if (!web_store_file(data_path(name).parent_path().c_str(), name.c_str(), error, sizeof error))
      fatal_error("Cannot keep " + name + " in the browser's storage: " + error);
  }

  // The program has ended: its last picture stays on the page.
  void show_last_picture() {
    if (display().generation != shown_) present();
  }

  void on_fatal(const std::string& message) override { show_fatal_until_key(*this, message); }

 private:
  // Called at every wait and poll: keys typed meanwhile enter the keyboard buffer in order,
  // and a changed picture is shown.
  void service() {
    while (hidden_) {
      web_until_visible();
      EmscriptenVisibilityChangeEvent status;
      if (emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS) set_hidden(status.hidden);
    }
    while (!typed_.empty()) {
      push_key(std::move(typed_.front()));
      typed_.pop_front();
    }
    web_audio_sync(now_ms());
    // The page shows a picture once a display refresh at most: more often is work for nothing.
    if (display().generation != shown_ && emscripten_get_now() - presented_ms_ >= kFrameMs) present();
  }

  void present() {
    const Display& d = display();
    shown_ = d.generation;
    presented_ms_ = emscripten_get_now();
    uint32_t lut[16];
    for (int a = 0; a < 16; ++a) {
      const uint32_t rgb = attribute_rgb(a);
      lut[a] = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);  // RGBA bytes
    }
    rgba_.resize(d.pixels.size());
    for (size_t i = 0; i < rgba_.size(); ++i) rgba_[i] = lut[d.pixels[i] & 15];
    web_present(rgba_.data(), d.width, d.height, attribute_rgb(0));
  }

  // The canvas fills its part of the page at the screen's own pixel density; the picture is
  // the 4:3 box inside it, the rest in the border colour.
  void layout() {
    double css_w = 0, css_h = 0;
    emscripten_get_element_css_size("#screen", &css_w, &css_h);
    const double ratio = web_pixel_ratio();
    const int w = std::max(1, static_cast<int>(std::lround(css_w * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(css_h * ratio)));
    const Rect box = picture_rect(w, h);
    web_layout(w, h, box.x, box.y, box.w, box.h);
  }

  void set_hidden(bool hidden) {
    if (hidden == hidden_) return;
    const double now = emscripten_get_now();
    if (hidden) hidden_since_ = now;
    else paused_ += now - hidden_since_;
    hidden_ = hidden;
    web_audio_pause(hidden);
  }

  // The game's keys go to the game and not to the page (no scrolling, no leaving the page on
  // Backspace); the browser keeps its own shortcuts and function keys (F11: fullscreen).
  bool key(const EmscriptenKeyboardEvent& e) {
    const std::string_view name = e.key;
    if (e.metaKey) return false;
    if (name == "Enter" && e.altKey) {
      web_toggle_fullscreen();
      return true;
    }
    // AltGr arrives as Ctrl+Alt and types characters; Ctrl alone is the browser's.
    if (e.ctrlKey && !e.altKey) return false;
    for (const NamedKey& k : named_keys) {
      if (k.name == name) {
        typed(k.key);
        return true;
      }
    }
    // A character key: the page's text box takes it, composing dead keys and input methods
    // (text() gets the result); without the text box in focus, the key itself is the character.
    if (!one_character(name) || web_text_focused()) return false;
    text(name);
    return true;
  }

 public:
  // Text typed on the page, each character as the PC's code, as the window takes its text input.
  void text(std::string_view utf8) {
    for (char c : keyboard_characters(utf8)) typed(std::string(1, c));
  }

 private:

  void typed(const std::string& key) {
    typed_.push_back(key);
    web_wake();
  }

  static EM_BOOL on_key(int, const EmscriptenKeyboardEvent* e, void* self) {
    return static_cast<WebHost*>(self)->key(*e);
  }
  static EM_BOOL on_resize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebHost*>(self)->layout();
    return 0;
  }
  static EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    static_cast<WebHost*>(self)->set_hidden(e->hidden);
    return 0;
  }

  double start_;
  double paused_ = 0;
  double hidden_since_ = 0;
  bool hidden_ = false;
  std::deque<std::string> typed_;
  std::vector<uint32_t> rgba_;
  uint64_t shown_ = ~0ull;
  double presented_ms_ = -1e9;
  PromptPace pace_;
};

WebHost& web_host() {
  static WebHost host;  // the page's callbacks hold it after the game has ended
  return host;
}

// Fills the game's folder, then runs the game on the page until the program ends.
int run_web(const HostOptions& options) {
  // Keys typed while the files load wait in the keyboard, as typed ahead on a real machine.
  WebHost& host = web_host();
  host.attach();
  web_load_folder(kFolder);
  HostOptions in_folder = options;
  in_folder.data_dir = kFolder;
  const int status = run_game_on(host, in_folder, static_cast<uint64_t>(emscripten_get_now() * 1000) ^
                                                       static_cast<uint64_t>(emscripten_random() * 4294967296.0));
  host.show_last_picture();
  web_ended(status);
  return status;
}

}  // namespace
}  // namespace hosts

extern "C" EMSCRIPTEN_KEEPALIVE uint32_t web_empty_polls() { return hosts::web_host().empty_polls; }
extern "C" EMSCRIPTEN_KEEPALIVE void web_typed_text(const char* utf8) { hosts::web_host().text(utf8); }

// The page starts the game on the player's first gesture, with `--seed N` when its address
// asks for one (?seed=N), for tests that compare with a headless run.
int main(int argc, char** argv) {
  hosts::HostOptions options;
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::string_view(argv[i]) == "--seed") options.seed = std::strtoull(argv[i + 1], nullptr, 10);
  return hosts::run_web(options);
}
