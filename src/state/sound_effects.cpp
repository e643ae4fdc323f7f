// The catalogue of sound effects and jingles, and whether keys typed meanwhile are dropped.
#include "state/sound_effects.h"

#include <array>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/sound.h"

namespace game {
namespace {

struct SoundEffect {
  int number;
  std::string_view music;
  // True for entries after which play_sound_effect empties the keyboard queue.
  bool flush_after;
};

// The numbers have gaps: 8 to 10 are absent, so lookup gives them the healing sound. The array
// size must match the entries, because a spare element would have number 0 and empty music, and
// lookup(0) would then find it instead of healing.
constexpr std::array<SoundEffect, 17> catalogue{{
    {1, "t130mll32o4f+p32fp32dp32o3bp32gp32o4d+p32gp32bp32mnt120", true},
    {2, "mfo3l64ababao4l16d", false},
    {3, "mfo3l16fgfafl8b", false},
    {4, "mfo3l32ababcdl16g", false},
    {5, "mfo3l16cdedefefgfgagal8bl16p16fgal8b", true},
    {6, "mfo3l16cdp16dep16efgfdp16cdp16dep16el8f.l8e", true},
    {7, "mfo3l16cdp16dep16efgfdp16al8el16gl8f", true},
    {11, "msl64o2bmn", true},
    {12, "mbo4l16cl4g.mf", false},
    {13, "mfl8o1bagfel4d.p2p64", false},
    {14, "mfo3l64d", false},
    {15, "t155l4o3fcl8o2a.mlo3dmnl32dmll8emnl32el8dc+.d+.c+.l16c.o2b-.l2o3cp64t120", true},
    {16, "t120mfmll64o2bagfedcmn", false},
    {17, "t185l2o3ap8l16aab-p16ap16gp16fp16cp16fp16l4gl16o4cp16l2cp8", true},
    {18, "l16o4cccp16o3gp16o4cp16c+p16o3g+p16o4c+p16d+p16o3b-p16o4d+p16l1fp64t120", true},
    {19, "mll4o3al2dl4fal2dl4fl8ao4cl4o3bgl8fgl4adl8cel2dmnp4p64", true},
    {20, "mll4o1a.l8bl4o2co1al32o2g+gg+gg+gg+gg+gg+gg+gg+gl2amn", true},
}};

// Every number without an entry: the spray's healing sound.
constexpr SoundEffect healing{0, "l16mlo4fg+o5fc+d+g+mn", true};

// Linear search in which the first match wins. The result refers to a constant with static
// lifetime, so callers may keep the reference.
const SoundEffect& lookup(int n) {
  for (const SoundEffect& effect : catalogue)
    if (effect.number == n) return effect;
  return healing;
}

}  // namespace

// An unknown number is no error here: it plays healing and flushes the keys.
void play_sound_effect(int n) {
  const SoundEffect& effect = lookup(n);
  platform::play_music(effect.music);
  if (effect.flush_after) platform::flush_keys();
}

}  // namespace game
