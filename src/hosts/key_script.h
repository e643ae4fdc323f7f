// Key scripts: typed text, named keys, raw codes, and either waits (a key is given when the game
// asks for one) or times (keys typed ahead at moments of the run, as a person types them).
// A recorded play session is a timed script whose times carry the number of the host call
// during which each key arrived, after a first line naming the version, seed and data.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/hosts.h"
#include "hosts/recording.h"
#include "hosts/virtual_host.h"

namespace hosts {

struct KeyScript {
  bool timed = false;
  // A script without times: keys and waits in order (a wait holds the keys after it back).
  struct Step {
    std::string key;  // empty = a wait
    double wait_ms = 0;
  };
  std::vector<Step> steps;
  // A timed script: every key with its moment, and where the run stops, if it says.
  std::vector<TypedKey> typed;
  std::optional<TypedKey> end;
  std::optional<RecordingHeader> header;
};

// On a bad token or a rule broken, returns false with the line and the reason.
bool parse_key_script(std::string_view text, KeyScript& script, std::string& error);
// Gives the script's keys (and its end) to the host.
void give_to_host(const KeyScript& script, VirtualHost& host);
// Both in one.
bool load_key_script(std::string_view text, VirtualHost& host, std::string& error);
// Reads and checks a key script file; a recording must match the data folder and gives its seed
// to options. False after a message on stderr.
bool read_key_script(const std::string& file, KeyScript& script, HostOptions& options);

}  // namespace hosts
