// The falling-star reaction battle; 1 when won, 0 when lost.
#pragma once

namespace game {
int boss_battle(int boss);
}
