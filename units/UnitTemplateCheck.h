#pragma once
// The content check of the unit templates: every body a companion or monster row
// names, and every spawn decoration of a companion row, loads from the resource store
// ("Companions/<body>", "Companions/Spawn/<spawn>", "Monsters/<body>")
// without an error line and carries the components a unit needs, with the unit type of
// its row (the avatar, a companion or a monster); and every attack of a row can land on
// the smallest body it can meet: its range exceeds the gap the navigation agents keep,
// and a melee blow ahead of the unit still touches that body at the edge of the range.
// Needs a running world with the engine's and the game's component types registered.
#include <string>
#include <vector>

#include "core/content/ContentCheck.h"

class DataManager;

struct UnitTemplateKind {
    std::string folder;
    // Component types every template of the kind carries on its root.
    std::vector<std::string> rootTypes;
};

// The kinds the shipped unit templates follow.
UnitTemplateKind CompanionTemplateKind();
UnitTemplateKind MonsterTemplateKind();
// The spawn decoration a companion row names ("Companions/Spawn/<spawn>").
UnitTemplateKind SpawnDecorationKind();

void CheckUnitTemplates(const DataManager& data, ContentCheckReport& report);
