// The arcade layout's sizes from the list's width.
#include "arcade/z_plexa_constraints.h"

#include <exception>

#include "platform/scene/engine.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_registry.h"

void ZPlexaConstraints::start()
{
    FixConstraints();
    pm::UiRegistry::of(engine()).updateLayouts(); // the first frame already draws the fitted layout
}

void ZPlexaConstraints::lateUpdate()
{
    FixConstraints();
}

void ZPlexaConstraints::FixConstraints()
{
    pm::RectTransform* list = m_GamesListMainRect.get();
    if (!list) return;
    try
    {
        const float h = list->rect().width * 0.5f;
        if (pm::LayoutElement* featured = m_FeaturedImageLayoutElement.get())
            if (featured->preferredHeight() != h + m_ReferenceFeaturedGameOffset)
                featured->setPreferredHeight(h + m_ReferenceFeaturedGameOffset);
        if (pm::GridLayoutGroup* grid = m_GamesGridLayoutGroup.get())
        {
            const float w = h - grid->spacing().x * 0.5f;
            const pm::Vec2 cell{w, m_RefGridElementHeight + w * 0.5f};
            // Set only when it changes: a new size lays the grid out again.
            if (grid->cellSize() != cell) grid->setCellSize(cell);
        }
    }
    catch (const std::exception&)
    {
        // Skipped for this frame; the next frame fits it again.
    }
}
