/*
 * Picks the text and dialogue tables for a language and serves their strings by id. The table path
 * comes from the language member, so that must be set before the path is asked for. LoadSingleText
 * builds on LoadArrayText and turns written line breaks into real ones, while the array form hands
 * out the stored strings unchanged.
 */
#include "core/content/LocalizationContents.h"

#include "core/DebugUtil.h"

namespace {
const char* LanguageSuffix(LocalizationType type) {
    switch (type) {
        case LocalizationType::EN: return "en";
        case LocalizationType::KR: return "kr";
        case LocalizationType::JP: return "jp";
    }
    DebugUtil::Assert(false, std::to_string(static_cast<int32_t>(type)));
    return "en";
}
}  // namespace

std::string TextTablePath(LocalizationType type) {
    return std::string("tables/text_table_") + LanguageSuffix(type);
}

std::string DialogTablePath(LocalizationType type) {
    return std::string("tables/dialog_table_") + LanguageSuffix(type);
}

bool LocalizationTextContents::Load() {
    // Still loaded (the game runs), but every label and name would show blank.
    if (textList.empty()) DebugUtil::LogError(GetFilePath() + ": the text table has no rows; every text shows empty");
    return LoadKeyed("localization text content loading completed");
}

const std::vector<std::string>* LocalizationTextContents::LoadArrayText(int32_t id) const {
    if (!Contain(id)) return nullptr;
    return &GetContent(id)->value;
}

std::string LocalizationTextContents::ExpandLineBreaks(const std::string& text) {
    std::string out;
    // Expansion never lengthens the text, so one reservation is enough.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The length test guards a backslash at the very end, which is copied as it is, like any
        // backslash not followed by n.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string LocalizationTextContents::LoadSingleText(int32_t id) const {
    const std::vector<std::string>* value = LoadArrayText(id);
    // An unknown id and a row without strings both give an empty text.
    if (!value || value->empty()) return {};
    return ExpandLineBreaks(value->front());
}

bool LocalizationDialogContents::Load() { return LoadKeyed("localization dialog content loading completed"); }

int32_t LocalizationDialogContents::GetVisitorDialogueCount() const {
    int32_t n = 0;
    // Id 1000 itself is not counted; 1001 is the first that is.
    for (const LocalizationDialogContent& row : dialogs) n += row.id > 1000 ? 1 : 0;
    return n;
}
