// What the world does when the hero steps towards a cell: one handler per tile number.
#pragma once

namespace game {
void step_events();
}
