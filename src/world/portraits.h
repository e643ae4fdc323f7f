// Pictures larger than a tile, drawn pixel by pixel from krz-ret.dat.
#pragma once

namespace game {
void draw_portrait(int n);
}
