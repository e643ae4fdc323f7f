// The numbered catalogue of sound effects and jingles: every subsystem plays them, so they sit
// beside the game state.
#pragma once

namespace game {
void play_sound_effect(int n);
}
