// Credits, results, grade and ranking title after the final victory.
#pragma once
#include <string_view>

namespace game {
void ending_sequence();

// The penalty score of a finished game, 0 (best) to 11.
int penalty_score(int sprays, int max_energy, int continues_used);
}  // namespace game
