// Energy hearts and spray count beside the play grid.
#pragma once

namespace game {
void draw_status_bar();
}
