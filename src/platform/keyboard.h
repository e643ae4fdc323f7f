// The keyboard buffer: keys in the order pressed, read without waiting.
#pragma once
#include <functional>
#include <string>

namespace platform {

// "" when no key waits; one character; or NUL + scan code character for extended keys.
std::string poll_key();
// Reads and discards keys until none is waiting.
void flush_keys();

// Hosts put keys into the buffer.
void push_key(std::string key);
bool key_waiting();
void clear_keys();
// Sees every key the buffer takes, at the moment it takes it (a session being recorded);
// an empty observer sees none.
using KeyObserver = std::function<void(const std::string& key)>;
void set_key_observer(KeyObserver observer);

// Extended keys as poll_key returns them.
inline const std::string key_up{'\0', 'H'};
inline const std::string key_down{'\0', 'P'};
inline const std::string key_left{'\0', 'K'};
inline const std::string key_right{'\0', 'M'};
inline const std::string key_delete{'\0', 'S'};

}  // namespace platform
