/*
 * Collects labels in one static list, in call order; the reference from Labels shows later
 * additions and clearing too.
 */
#include "engine/ui/Gui.h"

namespace engine {
namespace {

std::vector<GuiLabel>& Drawn() {
    static std::vector<GuiLabel> labels;
    return labels;
}

}  // namespace

void Gui::Label(GuiLabel label) { Drawn().push_back(std::move(label)); }

const std::vector<GuiLabel>& Gui::Labels() { return Drawn(); }

void Gui::BeginFrame() { Drawn().clear(); }

}  // namespace engine
