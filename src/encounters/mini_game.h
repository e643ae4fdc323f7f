// The card games (kinds 1, 2) and the number game (any other kind); 1 when won, 0 when lost.
#pragma once

namespace game {
int mini_game(int kind, int wipe);
}
