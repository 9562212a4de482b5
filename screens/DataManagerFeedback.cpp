// The DataManager's news-card fillers live with the screens: a chapter card needs the
// chapter names of the zones.
#include "core/DebugUtil.h"
#include "player/DataManager.h"
#include "screens/FeedbackPanel.h"
#include "stage/ZoneManager.h"
#include "ui/MessagePanel.h"

// Appends to an unlock text already in param, so lines set by an earlier filler stay in front.
// Chapters 101 and 102 add two names in angle brackets, each after a blank line.
void DataManager::LoadChapterFeedbackParam(FeedParam& param, const std::vector<int32_t>& newChapters) const {
    param.type = FeedParam::FeedbackType::Zone;
    param.name = PopupText(1011008);
    std::string unlock = param.unlockS.value_or(std::string()) + PopupText(1011009);
    for (int32_t chapter : newChapters) unlock += "\n\n<" + ZoneManager::LoadChapterName(chapter) + ">";
    param.unlockS = std::move(unlock);
}

// Replaces any earlier unlock text. A count of zero or less leaves out its line.
void DataManager::LoadHelpFeedbackParam(FeedParam& param, int32_t potCount, int32_t battleCount) const {
    param.type = FeedParam::FeedbackType::Help;
    param.name = PopupText(1011012);
    std::string unlock;
    if (battleCount > 0) unlock += DebugUtil::Format(PopupText(1011013), battleCount);
    if (potCount > 0) {
        // The blank line is needed only when the battle line came first; pots alone start the text
        // directly.
        if (!unlock.empty()) unlock += "\n\n";
        unlock += DebugUtil::Format(PopupText(1011014), potCount);
    }
    unlock += "\n\n" + PopupText(1011015);
    param.unlockS = std::move(unlock);
}
