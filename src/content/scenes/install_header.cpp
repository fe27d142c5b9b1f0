// The header bar at the top of the screen; the panels set its label.
#include "content/scenes/installers.h"
#include "content/scenes/ui_builder.h"
#include "gameplay/game_scene.h"
#include "platform/ui/screen_top_pin.h"
#include "ui/custom_header_obj.h"

namespace content {

void installHeader(GameSceneSkeleton& s)
{
    pm::RectTransform& header = uiRect(s.e, "Header", s.canvas, {540, 1840}, {1080, 160});
    header.gameObject().addComponent<pm::Image>().setColor(Palette::kCard);
    header.gameObject().addComponent<pm::ScreenTopPin>(); // at the screen's top edge in a tall window
    auto& headerObj = header.gameObject().addComponent<CustomHeaderObj>();
    headerObj.m_headerText = &uiLabel(s.e, "HeaderText", header, {540, 80}, {900, 100}, 48, Palette::kInk,
                                      pm::TextAnchor::MiddleCenter, true);

    s.scene.m_CustomHeader = headerObj;
    s.scene.links.setHeaderText = [ref = pm::Ref<CustomHeaderObj>(headerObj)](const std::string& text) {
        if (CustomHeaderObj* h = ref.get()) h->ChangeHeaderText(text);
    };
}

} // namespace content
