// Asks for the hero's name on row 1; returns it padded to 10 characters.
#pragma once
#include <string>

namespace game {
std::string enter_hero_name();
}
