// Test support: prepares a client data folder holding a saved offline player whose
// tutorial is done (the last cleared zone in the settings, the player file beside it;
// "broken" for the zone writes an unreadable settings store instead), or a stored online
// account. Further KEY=VALUE words are settings of their own (a whole
// number is stored as one), e.g. lobbyAdTime=1 for an ad due at once.
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/files/Files.h"
#include "engine/prefs/Prefs.h"

namespace {

bool StoreSetting(std::string_view word) {
    const size_t equals = word.find('=');
    if (equals == std::string_view::npos || equals == 0) return false;
    const std::string_view key = word.substr(0, equals), value = word.substr(equals + 1);
    int number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error == std::errc() && end == value.data() + value.size() && !value.empty()) {
        engine::Prefs::SetInt(key, number);
    } else {
        engine::Prefs::SetString(key, value);
    }
    return true;
}

bool SeedPlayer(const char* file, const char* lastClearZone) {
    std::optional<std::string> saved = engine::Files::ReadAllText(file);
    if (!saved || !engine::Files::WriteAllText(engine::Files::DataPath("user_data.json"), *saved)) return false;
    // "broken": a settings store that cannot be read, as a failing disk leaves it.
    if (std::string_view(lastClearZone) == "broken") {
        return engine::Files::WriteAllText(engine::Files::DataPath("prefs.db"), "not a settings store");
    }
    engine::Prefs::SetInt("last_clear_zone", std::stoi(lastClearZone));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: seed_data_folder DATA_DIR (USER_DATA_JSON LAST_CLEAR_ZONE | --account ACCOUNT) [KEY=VALUE]...\n";
        return 2;
    }
    engine::Files::SetPersistentDataPath(argv[1]);
    if (!engine::Files::EnsureFolder(argv[1])) return 1;
    if (std::string(argv[2]) == "--account") {
        engine::Prefs::SetString("account", argv[3]);
    } else if (!SeedPlayer(argv[2], argv[3])) {
        return 1;
    } else if (std::string_view(argv[3]) == "broken") {
        return argc == 4 ? 0 : 2;  // no store to hold further settings
    }
    for (int i = 4; i < argc; ++i) {
        if (!StoreSetting(argv[i])) {
            std::cerr << "seed_data_folder: not a KEY=VALUE setting: " << argv[i] << "\n";
            engine::Prefs::Close();
            return 2;
        }
    }
    engine::Prefs::Save();
    engine::Prefs::Close();
    return 0;
}
