// Test support: prepares a client data folder holding a saved offline player whose
// tutorial is done (the last cleared zone in the settings, the player file beside it),
// or a stored online account.
#include <iostream>
#include <string>

#include "engine/files/Files.h"
#include "engine/prefs/Prefs.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: seed_data_folder DATA_DIR (USER_DATA_JSON LAST_CLEAR_ZONE | --account ACCOUNT)\n";
        return 2;
    }
    engine::Files::SetPersistentDataPath(argv[1]);
    if (!engine::Files::EnsureFolder(argv[1])) return 1;
    if (std::string(argv[2]) == "--account") {
        engine::Prefs::SetString("account", argv[3]);
        engine::Prefs::Save();
        engine::Prefs::Close();
        return 0;
    }
    std::optional<std::string> saved = engine::Files::ReadAllText(argv[2]);
    if (!saved || !engine::Files::WriteAllText(engine::Files::DataPath("user_data.json"), *saved)) return 1;
    engine::Prefs::SetInt("last_clear_zone", std::stoi(argv[3]));
    engine::Prefs::Save();
    engine::Prefs::Close();
    return 0;
}
