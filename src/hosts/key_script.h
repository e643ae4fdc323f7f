// The headless host's key scripts: typed text, named keys, raw codes and waits.
#pragma once
#include <string>
#include <string_view>

#include "hosts/virtual_host.h"

namespace hosts {

// Queues the script's keys and waits on the host; on a bad token returns false with a message.
bool load_key_script(std::string_view text, VirtualHost& host, std::string& error);

}  // namespace hosts
