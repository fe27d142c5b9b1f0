// The hit test walk over one root canvas's tree: the point is carried down in each object's
// local space, with the nearest canvas, its raycaster and the canvas groups' state.
#include "platform/ui/graphic_raycaster.h"

#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_math.h"
#include "platform/ui/ui_registry.h"
#include "platform/ui/ui_type_cache.h"

namespace pm {

using namespace ui_math;

namespace {
// Passed by value down the walk, so what one object changes reaches its own subtree but never its
// siblings.
struct Inherited
{
    Canvas* canvas;
    int sortingOrder;
    bool raycasterOn;
    GroupState groups;
};

struct Walk
{
    Vec2 screenPoint;
    // Points at the caller's counter, so numbering carries on from one root canvas to the next.
    int* nextDepth;
    std::vector<RaycastResult>* out;

    void visit(GameObject& o, Vec2 point, Vec2 parentSize, Inherited in, bool isRoot);
};

// For the root, `pointInParent` is already in the root's own local space, which is why the
// conversion is skipped there.
void Walk::visit(GameObject& o, Vec2 pointInParent, Vec2 parentSize, Inherited in, bool isRoot)
{
    if (!o.activeInHierarchy() || o.isDestroyPending()) return;
    const Transform& t = o.transform();
    const RectTransform* rt = ui_types::asRect(t);
    Vec2 local = pointInParent;
    if (!isRoot)
    {
        const std::optional<Vec2> p = fromParent(t, pointInParent);
        if (!p) return; // scaled to nothing: nothing below can be hit
        local = *p;
    }
    const Rect rect = rt ? rt->rectFor(parentSize) : Rect{};

    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    bool raycasterHere = false;
    GroupState here;
    bool hasGroup = false, ignoreParents = false;
    for (size_t i = 1; i < o.componentCount(); ++i)
    {
        UiComponent* ui = ui_types::asUiComponent(o.componentAt(i));
        if (!ui) continue;
        switch (ui->uiRole())
        {
        case UiRole::Graphic:
            if (!graphic) graphic = static_cast<Graphic*>(ui);
            break;
        case UiRole::Canvas:
            canvas = static_cast<Canvas*>(ui);
            break;
        case UiRole::Raycaster:
            raycasterHere = raycasterHere || ui->isActiveAndEnabled();
            break;
        case UiRole::CanvasGroup:
            if (ui->enabled())
            {
                const auto* g = static_cast<const CanvasGroup*>(ui);
                // Groups on one object combine with each other, whichever of them ignores its parents.
                here = {here.alpha * g->alpha(), here.interactable && g->interactable(),
                        here.blocksRaycasts && g->blocksRaycasts()};
                hasGroup = true;
                ignoreParents = ignoreParents || g->ignoreParentGroups();
            }
            break;
        case UiRole::Mask:
            // Leaves before a depth number is taken or a child is visited.
            if (ui->enabled() && !rect.contains(local)) return; // clipped away, with everything below
            break;
        default:
            break;
        }
    }
    // Merged only after the loop, because any group on the object may be the one that ignores
    // parents. With alpha 0.5 above and 0.5 here the result is 0.25, or 0.5 when parents are
    // ignored.
    if (hasGroup)
        in.groups = ignoreParents ? here
                                  : GroupState{in.groups.alpha * here.alpha,
                                               in.groups.interactable && here.interactable,
                                               in.groups.blocksRaycasts && here.blocksRaycasts};
    if (canvas)
    {
        if (!canvas->enabled()) return; // a switched-off canvas draws nothing
        in.canvas = canvas;
        // A nested canvas without its own sorting keeps the enclosing order: order 5 under a root
        // of order 2 still reports 2.
        if (isRoot || canvas->overrideSorting()) in.sortingOrder = canvas->sortingOrder();
        // Replaces the inherited value instead of adding to it, so a nested canvas lacking an
        // enabled raycaster hides its subtree from hits even when the root has one.
        in.raycasterOn = raycasterHere;
    }

    // Each object that gets this far takes a number, hit or not, and parents come before children,
    // so a larger depth means drawn later.
    const int depth = (*nextDepth)++;
    if (graphic && in.raycasterOn && in.groups.blocksRaycasts && graphic->raycastTarget() &&
        graphic->isActiveAndEnabled() && rect.contains(local))
        out->push_back({&o, graphic, in.canvas, in.sortingOrder, depth, screenPoint});

    // Children are tried even when the point misses this rectangle, since they may stick out of
    // it; only a mask clips them.
    for (size_t i = 0; i < o.childCount(); ++i)
        visit(o.child(i), local, rect.size(), in, false);
}
} // namespace

void GraphicRaycaster::raycastCanvasTree(Canvas& root, Vec2 screenPoint, int& depth,
                                         std::vector<RaycastResult>& out)
{
    root.refreshSize();
    GameObject& o = root.gameObject();
    // Canvas space starts at the root's lower-left corner; its local space at its pivot.
    const Vec2 local = root.screenToCanvasPoint(screenPoint) + minCorner(root.rectTransform().rect());
    // The walk starts at the root canvas, so groups on objects above it have to be gathered here.
    const GroupState above = o.parent() ? CanvasGroup::stateAt(*o.parent()) : GroupState{};
    Walk walk{screenPoint, &depth, &out};
    // The raycaster flag starts false and is set when the visit meets the canvas on the root
    // object.
    walk.visit(o, local, {}, Inherited{&root, root.sortingOrder(), false, above}, true);
}

void GraphicRaycaster::onEnable()
{
    UiRegistry::of(engine()).add(*this);
}

void GraphicRaycaster::onDisable()
{
    if (UiRegistry* r = UiRegistry::find(engine())) r->remove(*this);
}

} // namespace pm
