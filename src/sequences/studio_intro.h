// The studio logo, its jingle and the two opening lines.
#pragma once

namespace game {
void studio_intro();
}
