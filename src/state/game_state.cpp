/*
 * Holds the program's one shared state and resets it by assigning a default-constructed value.
 */
#include "state/game_state.h"

namespace game {

GameState state;

// Loaded tiles and map lines are cleared as well.
void reset_state() { state = GameState{}; }

}  // namespace game
