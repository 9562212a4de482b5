#pragma once
// Puts the game on a host: the game's component types, the application root on the
// shipped data, then the title scene.
#include <string>

namespace engine {
class Host;
}

struct GameBootOptions {
    bool offline = false;
    // The game server's entry address; empty keeps the built-in one.
    std::string entry;
};

void RegisterGameTypes();
// False (logged) when the entry address is refused.
bool BootGame(engine::Host& host, const GameBootOptions& options);
