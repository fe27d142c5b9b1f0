// A game button of the arcade: the featured card and each listed game. It shows the game's
// icon, its tag label while the game is not installed, and a greyed, disabled face for a
// game that cannot be opened; a press launches the game or opens its store listing.
#pragma once

#include <memory>

#include "arcade/plexa_data.h"
#include "platform/scene/component.h"

namespace pm {
class Button;
class Image;
} // namespace pm
class PlexaBtnTag;

class PlexaBtn : public pm::Behaviour<PlexaBtn>
{
public:
    std::shared_ptr<PlexaData>
        data; // the bound record, shared with the arcade's lists; none until Initialize
    pm::Ref<PlexaBtnTag> gameTag;
    pm::Ref<pm::Button> m_ButtonComponent;
    pm::Ref<pm::Image> m_ImageComponent; // the icon

    // Binds a record: the tag-3 look (for good), the icon, the label.
    void Initialize(std::shared_ptr<PlexaData> record);
    // The label is shown exactly while the game is not installed, with its tag's row when the tag is 1 or
    // more.
    void RefreshGameButtonData();
    void ButtonPressed();

    const char* typeName() const override { return "PlexaBtn"; }

protected:
    void awake() override;
};
