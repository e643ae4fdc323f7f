// Credits, results, grade and ranking title after the final victory.
#pragma once

namespace game {
void ending_sequence();
}
