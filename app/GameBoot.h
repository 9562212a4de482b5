#pragma once
// Puts the game on a host: the game's component types, the application root on the
// shipped data, then the title scene (or the scene asked for).
#include <string>

namespace engine {
class Host;
}

struct GameBootOptions {
    bool offline = false;
    // The game server's entry address; empty keeps the built-in one.
    std::string entry;
    // A scene played in place of the title (a developer test scene); empty: the title.
    std::string scene;
};

void RegisterGameTypes();
// The application root on the shipped data, started; no scene yet. False (logged) when
// the entry address is refused.
bool StartGameRoot(engine::Host& host, const GameBootOptions& options);
// False (logged) when the entry address is refused or the scene does not exist.
bool BootGame(engine::Host& host, const GameBootOptions& options);
