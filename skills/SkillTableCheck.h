#pragma once
// The content check of the skill rows: every row's (type, use) pair does something, its
// variant selector is in its kind's range, its effect and trap templates load, and its
// tip (English) names its own kind and no other; the effect templates of the rows and of
// the units' attacks launch in a known pattern and fly known motions; every unit whose skills make monsters
// of its change id names a monster there.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/content/ContentCheck.h"

class SkillContents;
class MonsterContents;
class CompanionContents;

// What an effect template launches: its launcher's pattern and the motion of each actor
// template it may fly (the actor and its element variants).
struct LaunchKinds {
    int32_t pattern = 0;
    std::vector<int32_t> motions;
};

struct SkillTableSources {
    const SkillContents* skills = nullptr;
    const MonsterContents* monsters = nullptr;
    const CompanionContents* companions = nullptr;
    // The English text of an id; empty when there is none.
    std::function<std::string(int32_t)> englishText;
    // A template of this resource path ("Effect/skill/<name>") exists.
    std::function<bool(const std::string&)> templateExists;
    // The launch kinds of the effect template of this path; none when it holds no launcher.
    std::function<std::optional<LaunchKinds>(const std::string&)> launchKinds;
};

void CheckSkillTable(const SkillTableSources& in, ContentCheckReport& report);
// The shipped store: the manager's tables, the English text table and the templates.
void CheckSkillTable(const ContentsManager& manager, const ContentsManager::TextLoader& loader,
                     ContentCheckReport& report);
