#pragma once
// How each popup state presents itself: which opener shows it, its text id and how
// the text is formed, its buttons and, for two-button states, what OK and Cancel run.
#include <cstdint>
#include <string>

#include "ui/MessagePanel.h"

// The opener that presents a state; any other opener shows the layout without text.
enum class StateOpener : uint8_t { None, Plain, WithNumber, Confirm, Delegate, DoubleDelegate, TutoGuide };
// Ok: the close button alone; Caller: as the delegate opener is asked; Rescan: OK and
// Cancel labelled for the two ways of paying a rescan.
enum class StateButtons : uint8_t { None, Ok, OkCancel, Caller, Tuto, Rescan };
enum class StateFormat : uint8_t { Plain, Number, GrowCap, RankUp, Portal, PeriodItems, Platform, RescanGold };

struct StateLook {
    StateOpener opener = StateOpener::None;
    int32_t textId = 0;
    StateButtons buttons = StateButtons::None;
    MessagePanel::ConfirmAction confirm = nullptr;
    MessagePanel::CancleAction cancel = nullptr;
    StateFormat format = StateFormat::Plain;
};

// Null for a value outside the 73 states.
const StateLook* FindStateLook(MessagePanel::State stt);
std::string StateText(const StateLook& look, int32_t a, const std::string& platformDefine);
