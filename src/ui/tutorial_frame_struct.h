// One page of the welcome tutorial: a picture with a line of text.
#pragma once

#include <string>

struct tutorialFrameStruct
{
    std::string m_frame;        // resource path of the page's picture
    std::string m_tutorialText; // the page's text
};
