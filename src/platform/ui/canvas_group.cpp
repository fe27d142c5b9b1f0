// Canvas group values and how they combine up the hierarchy.
#include "platform/ui/canvas_group.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/ui_type_cache.h"

namespace pm {

void CanvasGroup::setAlpha(float alpha)
{
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
}

GroupState CanvasGroup::applyTo(GroupState above) const
{
    if (m_ignoreParentGroups) return {m_alpha, m_interactable, m_blocksRaycasts};
    return {above.alpha * m_alpha, above.interactable && m_interactable,
            above.blocksRaycasts && m_blocksRaycasts};
}

GroupState CanvasGroup::stateAt(const GameObject& object)
{
    // Every combination is a product or an AND, so the order of the walk does not matter;
    // only where it stops does.
    GroupState state;
    for (const GameObject* o = &object; o; o = o->parent())
    {
        bool stop = false;
        for (size_t i = 1; i < o->componentCount(); ++i)
        {
            const UiComponent* ui = ui_types::asUiComponent(o->componentAt(i));
            if (!ui || ui->uiRole() != UiRole::CanvasGroup || !ui->enabled()) continue;
            const auto* g = static_cast<const CanvasGroup*>(ui);
            state.alpha *= g->m_alpha;
            state.interactable = state.interactable && g->m_interactable;
            state.blocksRaycasts = state.blocksRaycasts && g->m_blocksRaycasts;
            stop = stop || g->m_ignoreParentGroups;
        }
        if (stop) break;
    }
    return state;
}

} // namespace pm
