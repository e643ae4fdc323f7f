// The scene of an opened item box; the portrait number comes in state.scratch_j.
#pragma once

namespace game {
void item_fanfare();
}
