// Prints a summary of every static table of a data set and every broken link in
// it, its icon sheets, its unit templates or its zone scenes; exits with 1 when a
// link is broken.
// Usage: table_check [resources folder [streaming folder]]
#include <cstdio>
#include <memory>
#include <string>

#include "core/GameInstance.h"
#include "core/content/ContentCheck.h"
#include "core/content/ContentsManager.h"
#include "core/content/IconSheetCheck.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/platform/Platform.h"
#include "engine/scene/AssetBundle.h"
#include "engine/scene/Resources.h"
#include "garden/GardenTypes.h"
#include "player/DataManager.h"
#include "units/UnitTemplateCheck.h"
#include "skills/SkillTableCheck.h"
#include "skills/SkillTypes.h"
#include "stage/GameManager.h"
#include "stage/ZoneSceneCheck.h"
#include "units/UnitTypes.h"

int main(int argc, char** argv) {
    if (argc > 1) engine::Resources::SetRoot(argv[1]);
    if (argc > 2) engine::AssetBundle::SetStreamingAssetsPath(argv[2]);
    engine::Log::SetStderr(false);
    engine::LogCapture log;

    // Templates and scenes are built in a world of their own, with every component type
    // known and the game root holding the tables, as the client has them.
    engine::Host host;
    engine::RegisterEngineTypes();
    RegisterUnitTypes();
    RegisterSkillTypes();
    RegisterStageTypes();
    // Companion bodies carry the garden's revive button.
    RegisterGardenTypes();
    GameInstance* root = GameInstance::Instance();
    root->contentsManager = std::make_unique<ContentsManager>();
    ContentsManager& manager = *root->contentsManager;
    manager.Start();
    const ContentsManager::TextLoader loader = [](std::string_view path) { return engine::Resources::LoadText(path); };
    ContentCheckReport report = CheckContents(manager, loader);
    CheckIconSheets(manager, loader, report);
    DataManager data;
    CheckUnitTemplates(data, report);
    CheckZoneScenes(report);
    CheckSkillTable(manager, loader, report);

    std::printf("Data set: %s\n\n", engine::Resources::Root().c_str());
    std::printf("%-28s %-30s %6s\n", "table", "file", "rows");
    for (const ContentSummary& t : report.tables) {
        std::printf("%-28s %-30s %6s\n", t.name.c_str(), t.path.c_str(),
                    t.loaded ? std::to_string(t.rows).c_str() : "-");
    }
    std::printf("\n");
    for (const engine::LogEntry& e : log.Entries()) {
        if (e.level == engine::LogLevel::Error) std::printf("error: %s\n", e.text.c_str());
    }
    for (const std::string& p : report.problems) std::printf("broken: %s\n", p.c_str());
    std::printf("%zu broken link(s)\n", report.problems.size());
    return report.Ok() ? 0 : 1;
}
