// The headless host's key-script parser on arbitrary text.
#include "hosts/key_script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hosts::VirtualHost host;
  std::string error;
  bool ok = hosts::load_key_script(fuzz::bytes(data, size), host, error);
  // A refusal always says where; an accepted script leaves no message.
  if (ok != error.empty()) __builtin_trap();
  return 0;
}
