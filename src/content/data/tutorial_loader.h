// tutorial.json: the welcome tutorial's pages, its page-dot colour and the tutorial
// finger's flip-book.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"
#include "ui/tutorial_frame_struct.h"

// The welcome screen's designer data, as tutorial.json holds it.
struct TutorialData
{
    std::vector<tutorialFrameStruct> m_TutorialFrames; // the pages, in order
    pm::Color m_selectedPageDotColor;                  // colour of the current page's dot
    std::vector<std::string> m_fingerSprites;          // the tap-hint finger's pictures, flipped every 0.5 s
};

void from_json(const nlohmann::json& json, tutorialFrameStruct& frame);

TutorialData loadTutorial(std::string_view text, std::string_view fileName);
