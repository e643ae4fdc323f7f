// The window host (placeholder until the SDL window lands).
#include <iostream>

#include "platform/host/hosts.h"

namespace platform {
int run_window(const HostOptions&) {
  std::cerr << "vornathel: the window host is not built yet; use --headless\n";
  return 2;
}
}  // namespace platform
