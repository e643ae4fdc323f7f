// The transitions before a battle or a mini-game: a sweeping line (1) or a closing circle.
#pragma once

namespace game {
void screen_wipe(int n);
}
