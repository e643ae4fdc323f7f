// The numbered catalogue of sound effects and jingles.
#pragma once

namespace game {
void play_sound_effect(int n);
}
