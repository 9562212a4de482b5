#pragma once
// Icon sheets of a data set: every sprite name the item catalogue looks up for a row
// of the loaded tables (item, skill and equipment icons, unit, character, monster and
// goal faces, element badges) is listed in its sheet.
#include "core/content/ContentCheck.h"
#include "core/content/ContentsManager.h"

// `loader` reads a sheet's JSON by resource path ("Icons/iconItem"); problems are
// added to `report`.
void CheckIconSheets(const ContentsManager& manager, const ContentsManager::TextLoader& loader,
                     ContentCheckReport& report);
