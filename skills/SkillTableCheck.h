#pragma once
// The content check of the skill rows: every row's (type, use) pair does something, its
// variant selector is in its kind's range, its effect and trap templates load, and its
// tip (English) names its own kind and no other; every unit whose skills make monsters
// of its change id names a monster there.
#include <functional>
#include <string>

#include "core/content/ContentCheck.h"

class SkillContents;
class MonsterContents;
class CompanionContents;

struct SkillTableSources {
    const SkillContents* skills = nullptr;
    const MonsterContents* monsters = nullptr;
    const CompanionContents* companions = nullptr;
    // The English text of an id; empty when there is none.
    std::function<std::string(int32_t)> englishText;
    // A template of this resource path ("Effect/skill/<name>") exists.
    std::function<bool(const std::string&)> templateExists;
};

void CheckSkillTable(const SkillTableSources& in, ContentCheckReport& report);
// The shipped store: the manager's tables, the English text table and the templates.
void CheckSkillTable(const ContentsManager& manager, const ContentsManager::TextLoader& loader,
                     ContentCheckReport& report);
