#pragma once
// The lines lobby units say when the player's avatar reaches them, from the dialogue
// table of the chosen language. Visitors share the rows above 1000; an own unit
// speaks from the row of its unit id, whose first line is kept for its maximum level.
#include <cstdint>
#include <string>

class MessagePanel;

class DialogManager {
public:
    static constexpr int32_t VisitorRowBase = 1001;

    void Start();
    // Fills the popup's dialogue layout: face, name and one line. A row that does not
    // exist fills nothing.
    void LoadDialogCommentFromCSV(int32_t id, MessagePanel& panel, const std::string& nick, bool isRankup) const;

    // The number of visitor rows, counted once at start-up.
    int32_t visitCount = 0;
};
