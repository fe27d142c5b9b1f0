// The canvas walk. Each object's placement is carried down as a local-to-screen map, the
// canvas groups' alpha and the rect masks' clip with it, as the hit test walk does, so
// what is drawn is what a touch finds.
#include "platform/backend/sdl/render_canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_cover.h"
#include "platform/ui/screen_top_pin.h"
#include "platform/ui/selectable.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_type_cache.h"

namespace pm {

namespace {
// One level of the transform in the UI plane (z dropped, rotation about z), as a map.
Affine2 localMap(const Transform& t)
{
    const Vec3 s = t.localScale();
    const Vec3 p = t.localPosition();
    const Quat q = t.localRotation();
    if (q == Quat::identity()) return {{s.x, 0}, {0, s.y}, {p.x, p.y}};
    // Scale first, then rotation. With scale (2, 3) and a quarter turn taking x to y, the x axis
    // lands on (0, 2) and the y axis on (-3, 0).
    return {(q * Vec3{s.x, 0, 0}).xy(), (q * Vec3{0, s.y, 0}).xy(), {p.x, p.y}};
}

Rect boundsOf(const ScreenQuad& q)
{
    // The quad holds three corners; the fourth follows because an affine map keeps a rectangle a
    // parallelogram. The result is axis-aligned, so a turned quad gets the box around it.
    const Vec2 bottomRight = q.topRight + q.bottomLeft - q.topLeft;
    const float x0 = std::min({q.topLeft.x, q.topRight.x, q.bottomLeft.x, bottomRight.x});
    const float x1 = std::max({q.topLeft.x, q.topRight.x, q.bottomLeft.x, bottomRight.x});
    const float y0 = std::min({q.topLeft.y, q.topRight.y, q.bottomLeft.y, bottomRight.y});
    const float y1 = std::max({q.topLeft.y, q.topRight.y, q.bottomLeft.y, bottomRight.y});
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect intersect(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that don't meet give a zero side, not a negative one: spans 0 to 10 and 20 to 30
    // give width 0, which visit takes as masked away.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Affine2 shifted(Affine2 m, Vec2 local)
{
    // The offset is in local units, so it scales and turns with the object. Under a scale of 3
    // with y flipped, (2, -2) moves the origin by (6, 6), down and to the right.
    m.origin = m.apply(local);
    return m;
}

Color times(Color a, Color b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The control whose state `g` shows: one that names it, or that names none when `g` is the
// object's first graphic.
const Selectable* controlShowing(const GameObject& o, const Graphic& g, bool firstGraphic)
{
    for (size_t i = 1; i < o.componentCount(); ++i)
        if (const auto* s = dynamic_cast<const Selectable*>(&o.componentAt(i)))
        {
            const Graphic* target = s->targetGraphic();
            if (target == &g || (!target && firstGraphic)) return s;
        }
    return nullptr;
}

bool pinnedToTop(const GameObject& o)
{
    for (size_t i = 1; i < o.componentCount(); ++i)
        if (const auto* p = dynamic_cast<const ScreenTopPin*>(&o.componentAt(i));
            p && p->isActiveAndEnabled())
            return true;
    return false;
}

bool coversScreen(const GameObject& o)
{
    for (size_t i = 1; i < o.componentCount(); ++i)
        if (const auto* c = dynamic_cast<const ScreenCover*>(&o.componentAt(i)); c && c->isActiveAndEnabled())
            return true;
    return false;
}

// The rectangle of the plane `toScreen` maps whose picture covers the screen (0, 0)-(size).
Rect coveringScreen(const Affine2& toScreen, Vec2 size)
{
    const float det = toScreen.ax.x * toScreen.ay.y - toScreen.ay.x * toScreen.ax.y;
    if (std::abs(det) < 1e-9f) return {};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // Each screen corner is taken back through the inverse map, and the box around the four
    // results is kept. With axes (2, 0) and (0, -2), origin (0, 100) and a 200 by 100 screen, the
    // answer is (0, 0) with width 100 and height 50.
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{size.x, 0}, Vec2{0, size.y}, size})
    {
        const Vec2 d = corner - toScreen.origin;
        const float x = (toScreen.ay.y * d.x - toScreen.ay.x * d.y) / det;
        const float y = (-toScreen.ax.y * d.x + toScreen.ax.x * d.y) / det;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

const Shadow* shadowOn(const GameObject& o)
{
    for (size_t i = 1; i < o.componentCount(); ++i)
        if (const auto* s = dynamic_cast<const Shadow*>(&o.componentAt(i)); s && s->isActiveAndEnabled())
            return s;
    return nullptr;
}
} // namespace

CanvasRenderer::CanvasRenderer(RenderPainter& painter, TextureCache& textures, TextRenderer& text)
    : m_painter(painter), m_text(text), m_images(painter, textures)
{
    m_batches.reserve(16);
}

void CanvasRenderer::collect(Engine& engine)
{
    m_engine = &engine;
    // Label numbers restart here and not in drawRange, so they run on from the canvases behind the
    // world to those over it.
    m_labelsSeen = 0;
    m_stopped = false;
    m_batches.clear();
    int index = 0;
    engine.forEachObject([this, &index](GameObject& o) {
        const int at = index++;
        if (!o.activeInHierarchy() || o.isDestroyPending()) return;
        auto* canvas = static_cast<Canvas*>(ui_types::findRole(o, UiRole::Canvas));
        if (!canvas || !canvas->isActiveAndEnabled()) return;
        if (canvas->isRootCanvas() || canvas->overrideSorting())
            m_batches.push_back({canvas, canvas->effectiveSortingOrder(), at});
    });
    // Scene order breaks ties, so the order is total and the sort needs no buffer.
    std::sort(m_batches.begin(), m_batches.end(), [](const Batch& a, const Batch& b) {
        return a.order != b.order ? a.order < b.order : a.sceneIndex < b.sceneIndex;
    });
}

void CanvasRenderer::drawRange(const Rect& viewport, bool behind)
{
    // Forgets the clip, so the first graphic of this pass sets the painter's again even when the
    // rectangle is the same one as before.
    m_clipSet = false;
    for (const Batch& b : m_batches)
        if ((b.order < 0) == behind) drawBatch(*b.canvas, viewport);
}

void CanvasRenderer::drawBatch(Canvas& canvas, const Rect& viewport)
{
    const float s = canvas.rootCanvas().scaleFactor();
    const Rect v = m_engine->viewport();
    // Canvas space (units, origin lower-left) to screen pixels (origin top-left), as
    // Canvas::canvasToScreenPoint has it.
    const Affine2 canvasToScreen{{s, 0}, {0, -s}, {v.x, v.yMax()}};
    const RectTransform& rt = canvas.rectTransform();
    // Three probed points give the whole map from the canvas object's plane to canvas space: the
    // origin, and the steps to the two unit points. canvasToScreen then flips y: at scale 2 with
    // the viewport's lower edge at 900 and x at 0, canvas point (10, 20) lands on (20, 860).
    const Vec2 o = rt.localToCanvasPoint({0, 0});
    const Affine2 local{rt.localToCanvasPoint({1, 0}) - o, rt.localToCanvasPoint({0, 1}) - o, o};
    m_unitPixels = s * m_painter.outputScale();
    const GameObject* parent = canvas.gameObject().parent();
    // A nested canvas starts its own walk, so the fade of the groups above it is fetched here; its
    // own group is applied in visit. Masks above it don't clip it, as the walk starts from the
    // viewport.
    const float alpha = parent ? CanvasGroup::stateAt(*parent).alpha : 1.0f;
    visit(canvas.gameObject(), canvasToScreen.after(local), alpha, viewport, true);
}

void CanvasRenderer::useClip(const Rect& clip)
{
    if (m_clipSet && clip == m_clip) return;
    m_painter.setClip(&clip);
    m_clip = clip;
    m_clipSet = true;
}

void CanvasRenderer::visit(GameObject& o, const Affine2& toScreen, float alpha, const Rect& clip,
                           bool batchRoot)
{
    if (!o.activeInHierarchy() || o.isDestroyPending()) return;
    const RectTransform* rt = ui_types::asRect(o.transform());
    float groupAlpha = 1;
    bool hasGroup = false, ignoreParents = false;
    bool hasGraphic = false;
    Rect clipHere = clip;
    // Groups and masks are gathered before anything is drawn, so they act on the object's own
    // graphics wherever they stand among its components.
    for (size_t i = 1; i < o.componentCount(); ++i)
    {
        const UiComponent* ui = ui_types::asUiComponent(o.componentAt(i));
        if (!ui) continue;
        switch (ui->uiRole())
        {
        case UiRole::Canvas:
            // The batch's own canvas was checked in collect; without this exception one that sorts
            // itself would return here and never be drawn.
            if (batchRoot) break;
            if (!ui->enabled()) return; // a switched-off canvas draws nothing
            if (static_cast<const Canvas*>(ui)->overrideSorting()) return; // drawn in its own turn
            break;
        case UiRole::CanvasGroup:
            if (ui->enabled())
            {
                const auto* g = static_cast<const CanvasGroup*>(ui);
                groupAlpha *= g->alpha();
                hasGroup = true;
                ignoreParents = ignoreParents || g->ignoreParentGroups();
            }
            break;
        case UiRole::Mask:
            // Only the box around a turned mask clips, since the clip is an axis-aligned
            // rectangle.
            if (ui->enabled() && rt) clipHere = intersect(clipHere, boundsOf(toScreen.quad(rt->rect())));
            break;
        case UiRole::Graphic:
            hasGraphic = true;
            break;
        default:
            break;
        }
    }
    // With 0.5 from above and 0.8 here the result is 0.4, or 0.8 if one of this object's groups
    // ignores its parents.
    if (hasGroup) alpha = ignoreParents ? groupAlpha : alpha * groupAlpha;
    if (clipHere.y > 0 && pinnedToTop(o))
    {
        // Pinned to the screen's top edge: it may draw in the bar above the viewport.
        clipHere.height += clipHere.y;
        clipHere.y = 0;
    }
    const bool cover = hasGraphic && coversScreen(o);
    if (cover)
    {
        // A dialog's dim: over the whole screen, letterbox bars and pinned top bar included.
        const Vec2 screen = m_engine->screenSize();
        clipHere = {0, 0, screen.x, screen.y};
    }
    if (clipHere.width <= 0 || clipHere.height <= 0) return; // masked away, with everything below

    // At alpha 0 only this object's graphics are skipped: the children are still walked, since a
    // group below may ignore its parents and be visible.
    if (hasGraphic && alpha > 0)
    {
        useClip(clipHere);
        bool first = true;
        for (size_t i = 1; i < o.componentCount(); ++i)
        {
            const UiComponent* ui = ui_types::asUiComponent(o.componentAt(i));
            if (!ui || ui->uiRole() != UiRole::Graphic) continue;
            if (ui->isActiveAndEnabled())
                drawGraphic(*static_cast<const Graphic*>(ui), first, o, toScreen, alpha,
                            cover ? coveringScreen(toScreen, m_engine->screenSize()) : Rect{});
            // A disabled graphic still uses up first place, so a control that names no target does
            // not pass its state on to the next one.
            first = false;
        }
        // What lies inside it keeps the clip it had.
        if (cover) clipHere = clip;
    }
    for (size_t i = 0; i < o.childCount(); ++i)
    {
        GameObject& child = o.child(i);
        // The child's own placement is applied first and the parent's map after it. Alpha and clip
        // go down as they stand at this level, so siblings don't affect each other.
        visit(child, toScreen.after(localMap(child.transform())), alpha, clipHere, false);
    }
}

void CanvasRenderer::drawGraphic(const Graphic& g, bool firstGraphic, const GameObject& o,
                                 const Affine2& toScreen, float alpha, const Rect& cover)
{
    const RectTransform* rt = ui_types::asRect(o.transform());
    if (!rt || m_stopped) return;
    const auto* plain = dynamic_cast<const Image*>(&g);
    // Only an image without a sprite can be stretched over the screen; a picture or a label keeps
    // its own rectangle.
    const Rect rect = cover.width > 0 && plain && !plain->sprite() ? cover : rt->rect();
    Color state = Color::white();
    if (const Selectable* control = controlShowing(o, g, firstGraphic))
    {
        if (!control->isInteractable())
            state = kDisabledTint;
        else if (control->isPressed())
            state = kPressedTint;
    }
    const Color colour = g.color();
    const float drawn = colour.a * state.a * alpha;
    // Leaves before the shadow and the audit, so an invisible label draws no shadow and takes no
    // number.
    if (drawn <= 0) return;
    const Shadow* shadow = shadowOn(o);
    Color shadowTint;
    Affine2 shadowMap;
    if (shadow)
    {
        const Color e = shadow->effectColor();
        // A 0.5 shadow in a 0.8 group gives 0.4, or 0.2 when it also follows a graphic at alpha
        // 0.5.
        shadowTint = e.withAlpha(e.a * alpha * (shadow->useGraphicAlpha() ? colour.a * state.a : 1.0f));
        shadowMap = shifted(toScreen, shadow->effectDistance());
    }

    if (const auto* label = dynamic_cast<const Text*>(&g))
    {
        // The runs' colours are in the picture; only alpha and the control's state tint remain.
        const TextPicture& pic = m_text.picture(*label, rect.size(), m_unitPixels, shadow != nullptr);
        if (!pic.texture) return;
        const float k = 1.0f / m_unitPixels;
        const float w = static_cast<float>(pic.width), h = static_cast<float>(pic.height);
        // The picture's offset counts pixels down from the upper-left corner while local y runs
        // up, so the lower edge is found by subtraction. With rect's top at 20, offset 4, height
        // 30 and k 0.5, the block runs from 3 to 18.
        const Rect block{rect.xMin() + pic.offset.x * k, rect.yMax() - (pic.offset.y + h) * k, w * k, h * k};
        if (m_audit)
        {
            // With a stop at 2, labels 0 and 1 are counted but neither drawn nor listed; label 2
            // is listed and ends the frame. Without a stop, all labels that get here are listed.
            const int index = m_labelsSeen++;
            if (m_auditStop >= 0 && index != m_auditStop) return;
            m_stopped = m_auditStop >= 0;
            for (const TextInk& ink : pic.inks)
            {
                const Rect part{rect.xMin() + (pic.offset.x + static_cast<float>(ink.area.x)) * k,
                                rect.yMax() -
                                    (pic.offset.y + static_cast<float>(ink.area.y + ink.area.h)) * k,
                                static_cast<float>(ink.area.w) * k, static_cast<float>(ink.area.h) * k};
                const Color c{ink.color.r / 255.0f, ink.color.g / 255.0f, ink.color.b / 255.0f,
                              ink.color.a / 255.0f * drawn};
                m_audit->push_back({label, index, intersect(boundsOf(toScreen.quad(part)), m_clip), c,
                                    ink.pixels, ink.bold});
            }
            return;
        }
        const SDL_FRect source{0, 0, w, h};
        if (shadow) m_painter.drawTexture(pic.silhouette, source, shadowMap.quad(block), shadowTint);
        m_painter.drawTexture(pic.texture, source, toScreen.quad(block), {state.r, state.g, state.b, drawn});
        return;
    }
    const Color tint = times(colour, state).withAlpha(drawn);
    if (const auto* image = dynamic_cast<const Image*>(&g))
    {
        // An image's shadow is the picture again tinted by the shadow colour: a true silhouette for black.
        if (shadow) m_images.draw(*image, rect, shadowMap, shadowTint);
        m_images.draw(*image, rect, toScreen, tint);
    }
    else if (const auto* raw = dynamic_cast<const RawImage*>(&g))
    {
        if (shadow) m_images.draw(*raw, rect, shadowMap, shadowTint);
        m_images.draw(*raw, rect, toScreen, tint);
    }
}

} // namespace pm
