#pragma once
// `client --script FILE`: runs a UI script at a fixed frame delta on the host the
// client attached to the engine, and ends the client with the script's status
// (0 passed, 1 a step failed, 2 the script could not be read or parsed).
#include <string>

namespace CLI {
class App;
}

namespace engine {
class Host;
}

void AddScriptOption(CLI::App& app, std::string& path);
int RunClientScript(engine::Host& host, const std::string& path);
