#pragma once
// The immediate-mode label of the developer overlays: code draws a label each frame
// it wants it shown, and the list starts empty every frame. Headless, the labels
// are what a test reads back.
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

enum class GuiAlign { UpperLeft, UpperCenter, MiddleCenter };

struct GuiLabel {
    // Screen pixels, origin top-left, as immediate-mode drawing counts them.
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    std::string text;
    int fontSize = 14;
    GuiAlign align = GuiAlign::UpperLeft;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

class Gui {
public:
    static void Label(GuiLabel label);
    // The labels drawn since the frame began.
    static const std::vector<GuiLabel>& Labels();
    // The host, at the start of each frame.
    static void BeginFrame();
};

}  // namespace engine
