// Binding a catalogue record to a game button, and its press.
#include "arcade/plexa_btn.h"

#include "arcade/plexa_btn_tag.h"
#include "arcade/z_plexa.h"
#include "platform/resources/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace {
constexpr int kUnavailableTag = 3;
constexpr pm::Color kGreyed{0.5f, 0.5f, 0.5f, 1.0f};
} // namespace

void PlexaBtn::awake()
{
    // Copies of the template start with no listeners: each button wires its own.
    if (pm::Button* button = m_ButtonComponent.get())
        button->onClick().addListener([self = pm::Ref<PlexaBtn>(this)] {
            // The reference is resolved at each press, so a listener that finds no button left
            // does nothing.
            if (PlexaBtn* b = self.get()) b->ButtonPressed();
        });
}

// May run again for the same record: ZPlexa::ChangeGameValue calls it after altering the tag,
// which is when a game not found in the store turns grey.
void PlexaBtn::Initialize(std::shared_ptr<PlexaData> record)
{
    if (!record) return;
    if (record->Tag == kUnavailableTag)
    {
        if (pm::Button* button = m_ButtonComponent.get()) button->setInteractable(false);
        if (pm::Image* icon = m_ImageComponent.get()) icon->setColor(kGreyed);
    }
    // The tag is tested above because the move leaves record empty; from here on only data may be
    // read.
    data = std::move(record);
    if (pm::Image* icon = m_ImageComponent.get())
        icon->setSprite(pm::Resources::of(engine()).loadSprite("Plexa/Icons/" + data->GameName));
    RefreshGameButtonData();
}

void PlexaBtn::RefreshGameButtonData()
{
    PlexaBtnTag* tag = gameTag.get();
    if (!tag || !data) return;
    tag->gameObject().setActive(!data->isInstalled);
    // A tag of 0 or -1 sets no row, so an active label keeps the text and colours it had.
    if (!data->isInstalled && data->Tag >= 1) tag->Initialize(data->Tag);
}

void PlexaBtn::ButtonPressed()
{
    if (!data) return;
    if (ZPlexa* plexa = ZPlexa::Instance()) plexa->LoadApp(data->BundleId);
}
