// The hero: four outline figures made of drawing macros, and the front view in hex-art.
#pragma once

namespace game {
void draw_sprite(int k, int x, int y);
}
