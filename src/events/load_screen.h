// Builds the current screen from its map line and the world flags, and draws it.
#pragma once

namespace game {
void load_screen();
}
