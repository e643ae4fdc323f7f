#include "platform/host.h"

#include "platform/host/virtual_host.h"
#include "platform/sound.h"

namespace platform {

namespace {
Host* current = nullptr;
}

// A new host is a new machine: its speaker starts silent at its own clock.
void set_host(Host* h) {
  current = h;
  reset_music_state();
}

// Without a host of its own (unit tests), the machine runs on a virtual clock.
Host& host() {
  static VirtualHost fallback;
  return current ? *current : fallback;
}

}  // namespace platform
