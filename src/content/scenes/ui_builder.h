// Small helpers that the scene builders use to lay out UI in canvas units of the
// 1080×1920 reference screen (origin bottom-left, as the canvas has it).
#pragma once

#include <string>

#include "platform/math/vec.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace content {

// The palette of the style guide.
namespace Palette {
inline constexpr pm::Color kBackground{0xf3 / 255.0f, 0xf5 / 255.0f, 0xfb / 255.0f};
inline constexpr pm::Color kCard{1, 1, 1};
inline constexpr pm::Color kInk{0x26 / 255.0f, 0x2a / 255.0f, 0x33 / 255.0f};
// Secondary text ("liked by", levels, hints): 4.5:1 on the card, the background and the picture.
inline constexpr pm::Color kSoftInk{0x63 / 255.0f, 0x6c / 255.0f, 0x7d / 255.0f};
// Secondary text on the dark screens (the sponsored spot): 7:1 on the ink.
inline constexpr pm::Color kSoftInkOnDark{0xab / 255.0f, 0xb6 / 255.0f, 0xc7 / 255.0f};
inline constexpr pm::Color kHeart{0xff / 255.0f, 0x3b / 255.0f, 0x5c / 255.0f};
// The heart's red deepened for a button face under white text (4.8:1).
inline constexpr pm::Color kHeartButton{0xd9 / 255.0f, 0x2a / 255.0f, 0x4a / 255.0f};
// The heart's red deep enough for small text on white (5:1).
inline constexpr pm::Color kHeartInk{0xd6 / 255.0f, 0x20 / 255.0f, 0x3f / 255.0f};
inline constexpr pm::Color kGold{0xf5 / 255.0f, 0xb7 / 255.0f, 0x2e / 255.0f};
// The coins' gold deep enough for text on white (5:1); the bright gold is for dark pages.
inline constexpr pm::Color kGoldInk{0x9a / 255.0f, 0x64 / 255.0f, 0x00 / 255.0f};
inline constexpr pm::Color kWhite{1, 1, 1};
} // namespace Palette

// An object with a rect transform under `parent`, its centre at `centre` of the parent's
// lower-left-anchored space, of `size`.
pm::RectTransform& uiRect(pm::Engine& e, const std::string& name, pm::Transform& parent, pm::Vec2 centre,
                          pm::Vec2 size);
// A rect that fills its parent.
pm::RectTransform& uiFill(pm::Engine& e, const std::string& name, pm::Transform& parent);
// An image from the resources folder ("Sprites/coin"), or a plain colour when `sprite` is empty.
pm::Image& uiImage(pm::Engine& e, const std::string& name, pm::Transform& parent, pm::Vec2 centre,
                   pm::Vec2 size, const std::string& sprite, pm::Color colour = Palette::kWhite);
// A label that takes no touches.
pm::Text& uiLabel(pm::Engine& e, const std::string& name, pm::Transform& parent, pm::Vec2 centre,
                  pm::Vec2 size, int fontSize, pm::Color colour,
                  pm::TextAnchor alignment = pm::TextAnchor::MiddleCenter, bool bold = false);
// A button with a picture.
pm::Button& uiButton(pm::Engine& e, const std::string& name, pm::Transform& parent, pm::Vec2 centre,
                     pm::Vec2 size, const std::string& sprite);

} // namespace content
