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

// A stretch of label text as it would be drawn, for checks of what a player can read.
struct SeenText
{
    const Text* label = nullptr;
    int index = 0;  // the label's place in drawing order this frame
    Rect screen;    // its glyph box on the screen, pixels, cut by the clip it is drawn in
    Color color;    // its ink, alpha as drawn (canvas groups and the control's state included)
    int pixels = 0; // the font size it is drawn at
    bool bold = false;
};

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
    // While set, labels are not drawn but listed here, so what is drawn is what is behind
    // them. With `stopAt` >= 0 the frame ends at that label (in drawing order): only what is
    // behind it is drawn, and only it is listed.
    void setTextAudit(std::vector<SeenText>* audit, int stopAt = -1)
    {
        m_audit = audit;
        m_auditStop = stopAt;
    }
    // The frame reached the label it was to stop at: nothing more is drawn.
    bool stopped() const { return m_stopped; }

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
    // `cover`, when not empty, is the local rectangle a plain screen-covering image fills instead of its own.
    void drawGraphic(const Graphic& g, bool firstGraphic, const GameObject& o, const Affine2& toScreen,
                     float alpha, const Rect& cover);
    void useClip(const Rect& clip);

    RenderPainter& m_painter;
    TextRenderer& m_text;
    ImageDrawer m_images;
    std::vector<Batch> m_batches;
    Engine* m_engine = nullptr;
    float m_unitPixels = 1; // output pixels per canvas unit in the batch being drawn
    Rect m_clip;
    bool m_clipSet = false;
    std::vector<SeenText>* m_audit = nullptr;
    int m_auditStop = -1;
    int m_labelsSeen = 0;
    bool m_stopped = false;
};

} // namespace pm
