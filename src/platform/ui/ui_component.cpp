// Rect transform upgrade and canvas lookup shared by every UI component.
#include "platform/ui/ui_component.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_type_cache.h"

namespace pm {

RectTransform& UiComponent::rectTransform() const
{
    GameObject& o = gameObject();
    if (RectTransform* rt = ui_types::asRect(o.transform())) return *rt;
    return o.addComponent<RectTransform>();
}

Canvas* UiComponent::canvas() const
{
    return gameObject().getComponentInParent<Canvas>();
}

void UiComponent::awake()
{
    rectTransform();
}

} // namespace pm
