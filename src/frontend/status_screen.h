// The framed list of items and crystals held.
#pragma once

namespace game {
void show_status_screen();
}
