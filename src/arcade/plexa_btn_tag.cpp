// Showing a row of the tag table on a label.
#include "arcade/plexa_btn_tag.h"

#include "arcade/z_plexa.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

void PlexaBtnTag::Initialize(int index)
{
    ZPlexa* plexa = ZPlexa::Instance();
    if (!plexa) return;
    const std::vector<TagProperties>& table = plexa->TagProperties();
    // The sign is tested before the cast, which would turn -1 into a huge size_t. In a table of
    // four rows, 0 to 3 pass and 4 leaves the label's colours and text as they were.
    if (index < 0 || static_cast<size_t>(index) >= table.size()) return;
    const ::TagProperties& row = table[static_cast<size_t>(index)];
    if (pm::Image* bg = m_ImageComponent.get()) bg->setColor(row.BGColor);
    if (pm::Text* text = m_TextComponent.get())
    {
        text->setColor(row.TextColor);
        text->setText(row.Tag);
    }
}
