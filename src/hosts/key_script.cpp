/*
 * Turns the text of a key script into keys for the virtual host. Reader goes through the text once
 * and fills a KeyScript with either untimed steps (keys and waits) or timed keys, never both, and
 * stops at the first broken rule with the line number in the message. give_to_host then hands the
 * result to the host in order. read_key_script does the same reading for a file and, when the
 * script starts with a recording header, also checks it against the data files and the seed before
 * the game may run.
 */
#include "hosts/key_script.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <map>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/keyboard.h"

namespace hosts {

using namespace platform;

namespace {

// Each name maps to the string the keyboard layer uses for that key. The table is built at the
// first call and kept.
const std::map<std::string, std::string>& named_keys() {
  static const std::map<std::string, std::string> keys = {
      {"enter", "\r"}, {"esc", "\x1b"}, {"space", " "},      {"bksp", "\b"},       {"tab", "\t"},
      {"up", key_up},  {"down", key_down}, {"left", key_left}, {"right", key_right}, {"del", key_delete}};
  return keys;
}

bool parse_number(std::string_view s, double& out) {
  // Takes digits only, with no sign or decimal point. Fifteen digits stay below 2^53, so a double
  // holds each such number exactly, which matters for the host call numbers.
  if (s.empty() || s.size() > 15) return false;
  double v = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

// Reads the script token by token and keeps its rules: a script is timed when its first key
// follows an at:, and then every key has its time, times never go back, and waits have no place.
class Reader {
 public:
  // The script and the error text are held by reference and must outlive the Reader.
  Reader(std::string_view text, KeyScript& script, std::string& error) : text_(text), script_(script), error_(error) {}

  bool run() {
    size_t first_line_end = text_.find('\n');
    std::string_view first = text_.substr(0, first_line_end);
    // A file with CRLF line ends leaves a carriage return here, which would otherwise become part
    // of the header.
    if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
    if (is_header_line(first)) {
      RecordingHeader header;
      std::string why;
      if (!parse_header_line(first, header, why)) return fail(why);
      // The position is not moved past the header, so the loop below goes over that line again as
      // script text.
      script_.header = header;
    }
    while (i_ < text_.size()) {
      char c = text_[i_];
      if (c == '\n') { ++line_; ++i_; continue; }
      if (std::isspace(static_cast<unsigned char>(c))) { ++i_; continue; }
      if (c == '#') {
        while (i_ < text_.size() && text_[i_] != '\n') ++i_;
        continue;
      }
      if (c == '"') {
        if (!quoted()) return false;
        continue;
      }
      // A token ends at white space or at a "#", so a comment may follow it directly. A quote
      // inside a token does not start a text.
      size_t start = i_;
      while (i_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[i_])) && text_[i_] != '#') ++i_;
      if (!token(std::string(text_.substr(start, i_ - start)))) return false;
    }
    // An at: with nothing after it would silently lose its time, so it is refused here as it is
    // between two at: tokens.
    if (pending_at_ && !keys_since_at_) return fail("at:" + at_text_ + " has no key after it");
    return true;
  }

 private:
  bool fail(const std::string& why) {
    error_ = "key script line " + std::to_string(line_) + ": " + why;
    return false;
  }

  bool quoted() {
    std::string typed;
    ++i_;
    while (i_ < text_.size() && text_[i_] != '"') {
      if (text_[i_] == '\n') return fail("unterminated text");
      // A backslash takes the next character as it stands, which is how a quote or a backslash
      // gets into a text. There are no other escapes: \n types the letter n.
      if (text_[i_] == '\\' && i_ + 1 < text_.size()) ++i_;
      typed.push_back(text_[i_++]);
    }
    if (i_ >= text_.size()) return fail("unterminated text");
    ++i_;
    // The text is converted as a whole before any key is added, so one character without a code
    // refuses all of it. After that each CP437 byte is one key press.
    auto cp = utf8_to_cp437(typed);
    if (!cp) return fail("a character without a PC code in \"" + typed + "\"");
    for (char ch : *cp)
      if (!key(std::string(1, ch))) return false;
    return true;
  }

  bool token(const std::string& t) {
    double n = 0;
    if (auto it = named_keys().find(t); it != named_keys().end()) return key(it->second);
    // A number outside 1 to 255 fails the condition and ends up as an unknown token at the bottom.
    if (t.rfind("key:", 0) == 0 && parse_number(t.substr(4), n) && n >= 1 && n <= 255)
      return key(std::string(1, static_cast<char>(static_cast<int>(n))));
    // An extended key is two characters, a zero and then its code, so ext:72 gives the bytes 0 and
    // 72.
    if (t.rfind("ext:", 0) == 0 && parse_number(t.substr(4), n) && n >= 1 && n <= 255)
      return key(std::string{'\0', static_cast<char>(static_cast<int>(n))});
    if (t.rfind("wait:", 0) == 0 && parse_number(t.substr(5), n)) return wait(n);
    if (t.rfind("at:", 0) == 0) return at(t.substr(3));
    if (t == "end") return end();
    return fail("unknown token '" + t + "'");
  }

  bool key(std::string k) {
    if (ended_) return fail("nothing may follow end");
    if (!first_key_seen_) {
      first_key_seen_ = true;
      // The first key settles the kind of the whole script: timed if an at: came before it,
      // untimed otherwise.
      script_.timed = pending_at_;
      if (script_.timed && saw_wait_) return fail("wait: has no place in a timed script");
    }
    if (script_.timed) {
      // Keys that follow the same at: share its time: at:500 "abc" stores three keys, all at 500
      // ms.
      script_.typed.push_back({std::move(k), at_ms_, at_call_});
      keys_since_at_ = true;
    } else {
      script_.steps.push_back({std::move(k), 0});
    }
    return true;
  }

  bool wait(double ms) {
    if (script_.timed || pending_at_) return fail("wait: has no place in a timed script");
    saw_wait_ = true;
    // The empty key marks this step as a wait; give_to_host tells the two kinds of step apart by
    // it.
    script_.steps.push_back({"", ms});
    return true;
  }

  // at:MS, or at:MS@N in a recording (N: the host call during which the key arrived).
  bool at(const std::string& moment) {
    if (ended_) return fail("nothing may follow end");
    if (first_key_seen_ && !script_.timed) return fail("at: in a script whose first key has no time");
    if (saw_wait_) return fail("at: in a script with wait:");
    if (pending_at_ && !keys_since_at_) return fail("at:" + at_text_ + " has no key after it");
    size_t sep = moment.find('@');
    double ms = 0, call = 0;
    bool has_call = sep != std::string::npos;
    // at:1500@42 gives 1500 ms and call 42. A separator with no number after it is refused, since
    // an empty string is not a number.
    if (!parse_number(moment.substr(0, sep), ms) || (has_call && !parse_number(moment.substr(sep + 1), call)))
      return fail("'at:" + moment + "' is not at:MS or at:MS@N");
    // Either all at: tokens have a call number or none has; comparing each with the one before is
    // enough to ensure that.
    if (pending_at_ && has_call != at_call_.has_value())
      return fail("at:" + moment + (has_call ? " has" : " lacks") + " a host call number, unlike the at: before it");
    // Equal times are allowed, only going back is refused. The same holds for the call numbers.
    if (pending_at_ && ms < at_ms_) return fail("at:" + moment + " goes back before at:" + at_text_);
    if (pending_at_ && has_call && call < *at_call_) return fail("at:" + moment + " goes back before at:" + at_text_);
    // The new moment replaces the old one only after all the checks, which still need the old
    // values.
    at_ms_ = ms;
    at_call_ = has_call ? std::optional<uint64_t>(static_cast<uint64_t>(call)) : std::nullopt;
    at_text_ = moment;
    pending_at_ = true;
    keys_since_at_ = false;
    return true;
  }

  bool end() {
    if (!pending_at_ || (first_key_seen_ && !script_.timed)) return fail("end belongs to a timed script, after an at:");
    if (ended_) return fail("nothing may follow end");
    // A script may consist of an at: and end with no key at all; it then counts as timed.
    if (!first_key_seen_) {
      first_key_seen_ = true;
      script_.timed = true;
    }
    script_.end = TypedKey{"", at_ms_, at_call_};
    ended_ = true;
    // The end uses up the at: before it, so run does not report that at: as having no key.
    keys_since_at_ = true;
    return true;
  }

  std::string_view text_;
  KeyScript& script_;
  std::string& error_;
  size_t i_ = 0;
  int line_ = 1;
  bool first_key_seen_ = false;
  bool saw_wait_ = false;
  // Set by the first at: and not cleared again, so it means that a time is known, not that a key
  // is still due. keys_since_at_ tells the latter.
  bool pending_at_ = false;
  bool keys_since_at_ = false;
  bool ended_ = false;
  double at_ms_ = 0;
  std::optional<uint64_t> at_call_;
  std::string at_text_;
};

}  // namespace

bool parse_key_script(std::string_view text, KeyScript& script, std::string& error) {
  // Whatever the caller's script held is cleared first. After a failure it contains the part read
  // before the mistake, so it should not be used.
  script = KeyScript{};
  error.clear();
  return Reader(text, script, error).run();
}

void give_to_host(const KeyScript& script, VirtualHost& host) {
  for (const KeyScript::Step& step : script.steps) {
    if (step.key.empty()) host.add_wait(step.wait_ms);
    else host.add_key(step.key);
  }
  for (const TypedKey& k : script.typed) host.add_typed(k);
  if (script.end) host.set_end(*script.end);
}

bool load_key_script(std::string_view text, VirtualHost& host, std::string& error) {
  KeyScript script;
  if (!parse_key_script(text, script, error)) return false;
  // The host gets nothing until the whole text has passed, so a failed script leaves it untouched.
  give_to_host(script, host);
  return true;
}

namespace {

// A recording replays only into the game it was made in: the same data files, with its seed.
bool check_recording(const std::string& file, const RecordingHeader& header, HostOptions& options) {
  // data_difference takes no folder, so the data folder has to be set before it is called.
  set_data_dir(options.data_dir);
  std::string difference = data_difference(header);
  if (!difference.empty()) {
    std::cerr << "vornathel: " << file << " was recorded with other data files: " << difference << "\n";
    return false;
  }
  // A seed given by the user must equal the recorded one; with no seed given, the recorded one is
  // used.
  if (options.seed && *options.seed != header.seed) {
    std::cerr << "vornathel: " << file << " was recorded with --seed " << header.seed << ", not " << *options.seed << "\n";
    return false;
  }
  // Another version is worth a message but does not refuse the recording, unlike other data or
  // another seed.
  if (header.version != game_version)
    std::cerr << "vornathel: " << file << " was recorded by " << header.version << ", this is " << game_version << "\n";
  options.seed = header.seed;
  return true;
}

}  // namespace

bool read_key_script(const std::string& file, KeyScript& script, HostOptions& options) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << "vornathel: cannot read the key script " << file << "\n";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  if (!parse_key_script(text.str(), script, error)) {
    std::cerr << "vornathel: " << file << ": " << error << "\n";
    return false;
  }
  // A script without a header is an ordinary one: it is accepted as it is and the options stay
  // unchanged.
  return !script.header || check_recording(file, *script.header, options);
}

}  // namespace hosts
