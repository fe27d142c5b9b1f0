// The share sheet as an in-game panel, for platforms that have no system share sheet (the
// desktop): under the chooser's title it offers to show the shared picture, show the folder
// it is in, or copy the shared text (the text and the hashtag) to the clipboard.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/services/android_bridge.h"

namespace pm {
class Text;
} // namespace pm

class ShareSheetPanel : public pm::Behaviour<ShareSheetPanel>
{
public:
    // --- designer data ---
    pm::Ref<pm::GameObject> m_panel;
    pm::Ref<pm::Text> m_titleTxt;
    pm::Ref<pm::Text> m_statusTxt; // what the last choice did

    // Shows the panel for a started chooser of a send intent.
    void Show(const pm::AndroidIntent& chooser);
    // 0: close; 1: show the picture; 2: show its folder; 3: copy the text; other indexes do
    // nothing.
    void ButtonCallback(int index);

    const std::string& pictureUri() const { return m_pictureUri; }
    const std::string& sharedText() const { return m_text; }

    const char* typeName() const override { return "ShareSheetPanel"; }

private:
    void setStatus(const std::string& text);

    std::string m_pictureUri;
    std::string m_text;
};
