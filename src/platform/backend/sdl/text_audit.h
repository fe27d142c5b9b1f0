// What a player can read: every label of the current frame, with its size in pixels and
// its contrast against what is drawn behind it. For each label the frame is drawn
// off-screen up to that label (labels left out), so its backdrop is the real picture under
// it, sprites and gradients included; a label that something drawn later covers (a dimmed
// screen under a dialog) says so.
#pragma once

#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace pm {

class Engine;
class Text;

struct TextReading
{
    const Text* label = nullptr;
    Color color;    // the ink as drawn over the backdrop, alpha included
    int pixels = 0; // the font size, pixels
    bool bold = false;
    Color behind;            // the backdrop's median colour under the glyph box
    float contrast = 0;      // the contrast ratio 95 % of the glyph box's backdrop reaches
    float worstContrast = 0; // the lowest over the glyph box
    float covered = 0;       // the share of the glyph box that later drawing changes, 0 to 1
};

// The WCAG contrast ratio of two opaque sRGB colours, 1 to 21.
float contrastRatio(Color a, Color b);

// Reads every visible stretch of label text of `engine`'s current frame at `size` pixels
// (one entry per run of one colour and size; labels with nothing drawn are absent).
// False with a logged error when the frame cannot be drawn off-screen.
bool auditText(Engine& engine, Vec2 size, std::vector<TextReading>& out);

} // namespace pm
