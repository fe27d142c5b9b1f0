// The UI: root canvases (and nested ones that sort on their own) drawn by sorting order,
// each depth-first in hierarchy order, parents before children, every graphic of an object
// in component order. Canvas groups fade, rect masks clip, shadows go under their graphic,
// and a pressed or disabled control is tinted.
#pragma once

#include <vector>

#include "platform/backend/sdl/render_affine.h"
#include "platform/backend/sdl/render_image.h"
#include "platform/backend/sdl/text_renderer.h"

namespace pm {

class Canvas;
class Engine;
class GameObject;
class Graphic;
class Text;

class CanvasRenderer
{
public:
    // Colour tints of a control's graphic, as the familiar defaults have them.
    static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    static constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    CanvasRenderer(RenderPainter& painter, TextureCache& textures, TextRenderer& text);

    // Finds this frame's canvases and puts them in drawing order.
    void collect(Engine& engine);
    // Draws the canvases with a sorting order below zero (behind the world), or the others;
    // nothing leaves `viewport` (screen pixels, x, y top-left).
    void drawBehindWorld(const Rect& viewport) { drawRange(viewport, true); }
    void drawOverWorld(const Rect& viewport) { drawRange(viewport, false); }

private:
    struct Batch
    {
        Canvas* canvas;
        int order;
        int sceneIndex;
    };
    void drawRange(const Rect& viewport, bool behind);
    void drawBatch(Canvas& canvas, const Rect& viewport);
    void visit(GameObject& o, const Affine2& toScreen, float alpha, const Rect& clip, bool batchRoot);
    void drawGraphic(const Graphic& g, bool firstGraphic, const GameObject& o, const Affine2& toScreen,
                     float alpha);
    void useClip(const Rect& clip);

    RenderPainter& m_painter;
    TextRenderer& m_text;
    ImageDrawer m_images;
    std::vector<Batch> m_batches;
    Engine* m_engine = nullptr;
    float m_unitPixels = 1; // output pixels per canvas unit in the batch being drawn
    Rect m_clip;
    bool m_clipSet = false;
};

} // namespace pm
