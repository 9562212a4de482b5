#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/content/DictionaryContent.h"
#include "engine/json/Fields.h"

// Paths of the language tables; an unknown language falls back to English.
std::string TextTablePath(LocalizationType type);
std::string DialogTablePath(LocalizationType type);

struct LocalizationTextContent : ContentBase {
    int32_t type = 0;
    std::vector<std::string> value;

    FIELDS(id, type, value)
};

class LocalizationTextContents : public DictionaryContent<LocalizationTextContent> {
public:
    LocalizationType language = LocalizationType::EN;
    std::vector<LocalizationTextContent> textList;

    FIELDS(textList)

    const std::vector<LocalizationTextContent>& Rows() const override { return textList; }

    ContentIndex GetContentType() const override { return ContentIndex::LOCALIZATION; }
    std::string GetFilePath() const override { return TextTablePath(language); }
    std::string GetName() const override { return "LocalizationTextContents"; }
    bool Load() override;
    bool Validate() const override { return true; }

    // The row's strings; null for an unknown id (no error: callers probe).
    const std::vector<std::string>* LoadArrayText(int32_t id) const;
    // The first string with every backslash-n made a line break; empty when absent.
    std::string LoadSingleText(int32_t id) const;

    static std::string ExpandLineBreaks(const std::string& text);
};

struct LocalizationDialogContent : ContentBase {
    std::vector<std::string> comments;

    FIELDS(id, comments)
};

class LocalizationDialogContents : public DictionaryContent<LocalizationDialogContent> {
public:
    LocalizationType language = LocalizationType::EN;
    std::vector<LocalizationDialogContent> dialogs;

    FIELDS(dialogs)

    const std::vector<LocalizationDialogContent>& Rows() const override { return dialogs; }

    ContentIndex GetContentType() const override { return ContentIndex::DIALOG; }
    std::string GetFilePath() const override { return DialogTablePath(language); }
    std::string GetName() const override { return "LocalizationDialogContents"; }
    bool Load() override;
    bool Validate() const override { return true; }

    // Dialogues of visitors: the rows whose id is above 1000.
    int32_t GetVisitorDialogueCount() const;
};
