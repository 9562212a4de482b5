#pragma once
#include <cstdint>
#include <string>
#include <vector>

class LocalizationTextContents;

// Fills a panel's static labels: a label whose text holds "$n" becomes the text
// with id n + groupIndex x 10000. The panel (or, stand-alone, the component's own
// first frame) hands over the texts of every label under it, inactive ones too.
class LocalizationTextManager {
public:
    int32_t groupIndex = 0;
    bool isStandAlone = false;

    // Runs Init on the first frame when stand-alone.
    void Start(const std::vector<std::string*>& labels);
    // Uses ContentsManager::Texts.
    void Init(const std::vector<std::string*>& labels) const;
    void Init(const std::vector<std::string*>& labels, const LocalizationTextContents* texts) const;

    // One label; false when it was left as it was.
    static bool FillLabel(std::string& label, int32_t groupIndex, const LocalizationTextContents* texts);
};

enum class ELocalizationTextType : int32_t { UI = 0, System = 1, Dialog = 2 };
