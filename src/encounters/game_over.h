// The game-over spin and its CONTINUE / QUIT panel; never returns.
#pragma once

namespace game {
[[noreturn]] void game_over();
}
