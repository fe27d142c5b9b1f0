// Quads become SDL copies: a plain copy when the picture is upright, flips for mirror
// images and half turns, and a rotated copy only when the picture is really turned.
#include "platform/backend/sdl/render_painter.h"

#include <algorithm>
#include <cmath>

namespace pm {

namespace {
constexpr float kPi = 3.14159265358979f;
// Below this many degrees a turn is drawn as none (a tween settling leaves crumbs).
constexpr float kUprightDegrees = 0.01f;

Uint8 toByte(float channel)
{
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
} // namespace

SDL_Color toSdlColor(Color c)
{
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

// Must run before a frame's drawing, since toOutput() and the bounds in push() depend on the
// sizes, scale and offset set here. When recording, the list is emptied here too, so recordInto()
// has to come first for it to take this frame.
void RenderPainter::begin(Vec2 screen, Vec2 output)
{
    m_outputWidth = static_cast<int>(std::lround(output.x));
    m_outputHeight = static_cast<int>(std::lround(output.y));
    m_clipped = false;
    if (m_list) m_list->reset(m_outputWidth, m_outputHeight);
    const Rect fitted = fitCentred(output, screen);
    // One scale serves both axes, so the picture keeps its proportions. A 1600x900 screen in an
    // 800x600 output gets scale 0.5 and an offset of (0, 75), leaving bands above and below. A
    // screen of no width falls back to 1 instead of dividing by zero.
    m_scale = screen.x > 0 ? fitted.width / screen.x : 1.0f;
    m_offset = {fitted.x, fitted.y};
    m_rotations.endFrame();
    // Plain fills and untextured triangles blend like pictures do.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

// Paints the whole output, bands included, so any clip is dropped first. The alpha of the colour
// is ignored and the background is always opaque.
void RenderPainter::clear(Color c)
{
    const SDL_Color col = toSdlColor(c);
    m_clipped = false;
    if (m_list)
    {
        m_list->background = {col.r, col.g, col.b, 255};
        // Whatever was recorded before would be covered by the background, so it is thrown away.
        // The vertices go with the commands, because geometry commands refer to them by index.
        m_list->commands.clear();
        m_list->vertices.clear();
        return;
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, col.r, col.g, col.b, 255);
    SDL_RenderClear(m_renderer);
}

void RenderPainter::setClip(const Rect* screenRect)
{
    if (!screenRect)
    {
        m_clipped = false;
        if (!m_list) SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    // The edges are rounded, not the size, so two rectangles meeting at x = 10.4 output pixels
    // both put that edge at 10, with no gap or overlap between them.
    const Vec2 lo = toOutput({screenRect->x, screenRect->y});
    const Vec2 hi = toOutput({screenRect->xMax(), screenRect->yMax()});
    const int x0 = static_cast<int>(std::lround(lo.x)), y0 = static_cast<int>(std::lround(lo.y));
    const int x1 = static_cast<int>(std::lround(hi.x)), y1 = static_cast<int>(std::lround(hi.y));
    // SDL reads an empty clip rectangle as "no clip", so nothing visible is clipped to a pixel off-screen.
    const SDL_Rect clip = (x1 > x0 && y1 > y0) ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
    // The clip is remembered even when it goes straight to SDL, because push() stamps it on each
    // recorded command. After a null clip m_clip keeps its old value, and m_clipped tells whether
    // it counts.
    m_clip = clip;
    m_clipped = true;
    if (!m_list) SDL_RenderSetClipRect(m_renderer, &clip);
}

// SDL places a picture by an upright rectangle, an angle and flips, so the quad's corners are
// reduced to those: side lengths give the size, the top edge gives the angle, and the turning
// sense from top edge to left edge gives mirroring. The simplest way of drawing that fits is then
// taken: plain copy, ready-turned copy, or rotated copy.
void RenderPainter::drawTexture(SDL_Texture* texture, const SDL_FRect& source, const ScreenQuad& quad,
                                Color tint)
{
    const SDL_Color col = toSdlColor(tint);
    // Tested after conversion to bytes, so an alpha that rounds to 0, such as 0.001, is skipped as
    // well.
    if (!texture || col.a == 0) return;
    const Vec2 a = toOutput(quad.topLeft);
    const Vec2 u = toOutput(quad.topRight) - a;
    const Vec2 v = toOutput(quad.bottomLeft) - a;
    const float w = u.length(), h = v.length();
    if (w < 1e-3f || h < 1e-3f) return;

    // The source grows outward to whole pixels, as SDL takes integers here: x 10.4 with width 5.2
    // covers 10 to 16, so 6 pixels. It is kept at least one pixel wide and high, so an empty
    // region still has something to sample.
    const int sx = static_cast<int>(std::floor(source.x)), sy = static_cast<int>(std::floor(source.y));
    const SDL_Rect src{sx, sy, std::max(1, static_cast<int>(std::ceil(source.x + source.w)) - sx),
                       std::max(1, static_cast<int>(std::ceil(source.y + source.h)) - sy)};
    // SDL turns a picture about the middle of its destination, so the unturned rectangle is laid
    // around the quad's centre and the turn then brings it onto the corners.
    const Vec2 centre = a + (u + v) * 0.5f;
    const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};

    // With y down the angle grows clockwise, which is also SDL's sense: a top edge running
    // straight down gives 90.
    double angle = static_cast<double>(std::atan2(u.y, u.x) * 180.0f / kPi);
    // The cross product is positive when the left edge lies clockwise of the top edge, as in an
    // unmirrored picture. With u = (1, 0) and v = (0, -1) it is -1: an upright picture flipped
    // vertically.
    const bool mirrored = u.x * v.y - u.y * v.x < 0;
    // Upright and half-turned pictures are flips, which SDL draws without rotating pixels.
    int flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    if (std::abs(std::abs(angle) - 180.0) < static_cast<double>(kUprightDegrees))
    {
        // A half turn equals both flips. A mirrored picture already has the vertical one, which
        // cancels out and leaves the horizontal: u = (-1, 0) and v = (0, 1) is a plain left-right
        // mirror.
        flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
        angle = 0;
    }
    // Only an unflipped picture can leave here with a plain copy. A flipped one goes on with its
    // angle set to exactly 0, so tiny differences in angle do not reach the calls below.
    if (std::abs(angle) < static_cast<double>(kUprightDegrees))
    {
        if (flip == SDL_FLIP_NONE)
        {
            emitCopy(texture, &src, dst, col);
            return;
        }
        angle = 0;
    }
    // When the cache supplies a turned copy, the flip and angle are already in its pixels, so the
    // whole of it is copied upright to the place it returned. Otherwise SDL rotates at draw time.
    SDL_Texture* turned = nullptr;
    SDL_FRect turnedDst{};
    if (m_rotations.turned(texture, src, {centre.x, centre.y}, {w, h}, angle,
                           static_cast<SDL_RendererFlip>(flip), turned, turnedDst))
    {
        emitCopy(turned, nullptr, turnedDst, col);
        return;
    }
    emitCopyEx(texture, src, dst, angle, static_cast<SDL_RendererFlip>(flip), col);
}

void RenderPainter::fillQuad(const ScreenQuad& quad, Color colour)
{
    const SDL_Color col = toSdlColor(colour);
    if (col.a == 0) return;
    const Vec2 a = toOutput(quad.topLeft);
    const Vec2 b = toOutput(quad.topRight);
    const Vec2 c = toOutput(quad.bottomLeft);
    // Upright means a level top edge and a vertical left edge. Mirrored quads pass too, which is
    // why the rectangle is built with min and abs. A quarter turn fails the test and is drawn as
    // triangles.
    if (std::abs(b.y - a.y) < 1e-3f && std::abs(c.x - a.x) < 1e-3f)
    {
        const SDL_FRect r{std::min(a.x, b.x), std::min(a.y, c.y), std::abs(b.x - a.x), std::abs(c.y - a.y)};
        if (m_list)
        {
            DrawCommand cmd;
            cmd.kind = DrawCommand::Kind::Fill;
            cmd.colour = col;
            cmd.dest = r;
            push(cmd, r);
            return;
        }
        SDL_SetRenderDrawColor(m_renderer, col.r, col.g, col.b, col.a);
        // An opaque fill covers what is under it: no blending (the software renderer draws
        // a full-screen background several times faster so).
        if (col.a == 255) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(m_renderer, &r);
        if (col.a == 255) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    // The fourth corner of the parallelogram: a (0, 0), b (4, 1) and c (-1, 4) give d (3, 5). The
    // two triangles share the edge from b to c. These corners are already in output pixels, so
    // they go to emitGeometry(), as drawTriangles() would map them a second time.
    const Vec2 d = b + (c - a);
    auto vertex = [&](Vec2 p) { return SDL_Vertex{{p.x, p.y}, col, {0, 0}}; };
    const SDL_Vertex tris[6] = {vertex(a), vertex(b), vertex(c), vertex(b), vertex(d), vertex(c)};
    emitGeometry(nullptr, tris);
}

// The caller's vertices are overwritten with output positions, so they must be filled afresh
// before another call or they would be scaled twice.
void RenderPainter::drawTriangles(SDL_Texture* texture, std::span<SDL_Vertex> vertices)
{
    if (vertices.size() < 3) return;
    for (SDL_Vertex& v : vertices)
    {
        const Vec2 p = toOutput({v.position.x, v.position.y});
        v.position = {p.x, p.y};
    }
    // Leftover vertices that make no full triangle are dropped: 8 become 6.
    emitGeometry(texture, vertices.first(vertices.size() / 3 * 3));
}

void RenderPainter::emitCopy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest,
                             SDL_Color tint)
{
    if (!m_list)
    {
        // Colour and alpha modulation stay on the texture after the call, so both are set before
        // every copy, even for a white tint.
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_RenderCopyF(m_renderer, texture, source, &dest);
        return;
    }
    DrawCommand c;
    c.kind = DrawCommand::Kind::Copy;
    c.texture = texture;
    c.colour = tint;
    // A null source means the whole texture. Its size is looked up now, so that the recorded
    // command always carries a real source rectangle for replay() and for the comparison below.
    if (source)
        c.source = *source;
    else
        SDL_QueryTexture(texture, nullptr, nullptr, &c.source.w, &c.source.h);
    c.dest = dest;
    // SDL blits a picture unscaled when its source is the size of its (truncated) place;
    // a scaled one samples from where its clip starts, so no damage edge may cut it.
    c.whole = static_cast<int>(dest.w) != c.source.w || static_cast<int>(dest.h) != c.source.h;
    push(c, dest);
}

void RenderPainter::emitCopyEx(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dest,
                               double angle, SDL_RendererFlip flip, SDL_Color tint)
{
    if (!m_list)
    {
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_RenderCopyExF(m_renderer, texture, &source, &dest, angle, nullptr, flip);
        return;
    }
    DrawCommand c;
    c.kind = DrawCommand::Kind::CopyEx;
    c.texture = texture;
    c.colour = tint;
    c.source = source;
    c.dest = dest;
    c.angle = angle;
    c.flip = flip;
    c.whole = true;
    // turned about its middle, it stays inside the circle through its corners
    const float r = std::sqrt(dest.w * dest.w + dest.h * dest.h) * 0.5f;
    const float cx = dest.x + dest.w * 0.5f, cy = dest.y + dest.h * 0.5f;
    push(c, {cx - r, cy - r, 2 * r, 2 * r});
}

void RenderPainter::emitGeometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices)
{
    if (vertices.empty()) return;
    if (!m_list)
    {
        if (texture)
        {
            // Vertices carry their own colours, so a tint left on the texture by an earlier copy
            // is cleared; otherwise it would multiply into them.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        SDL_RenderGeometry(m_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr,
                           0);
        return;
    }
    DrawCommand c;
    c.kind = DrawCommand::Kind::Geometry;
    c.texture = texture;
    // Taken before the vertices are appended, so it is where they will start. An index stays valid
    // when the shared vertex array grows and moves, where a pointer would not.
    c.firstVertex = static_cast<uint32_t>(m_list->vertices.size());
    c.vertexCount = static_cast<uint32_t>(vertices.size());
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : vertices)
    {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    m_list->vertices.insert(m_list->vertices.end(), vertices.begin(), vertices.end());
    push(c, {x0, y0, x1 - x0, y1 - y0});
}

void RenderPainter::push(DrawCommand c, SDL_FRect reach)
{
    if (c.texture) c.serial = textureSerial(c.texture);
    c.clipped = m_clipped;
    c.clip = m_clip;
    // whole pixels, and one more all round for filtering and rounding
    int x0 = static_cast<int>(std::floor(reach.x)) - 1, y0 = static_cast<int>(std::floor(reach.y)) - 1;
    // A reach from 10.2 to 15.2 becomes 9 to 17 with the extra pixel on both sides.
    int x1 = static_cast<int>(std::ceil(reach.x + reach.w)) + 1;
    int y1 = static_cast<int>(std::ceil(reach.y + reach.h)) + 1;
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, m_outputWidth), y1 = std::min(y1, m_outputHeight);
    // Only the bounds are narrowed. The destination and source stay whole, since trimming them
    // would change the scaling; replay() cuts the drawing with a clip instead.
    if (m_clipped)
    {
        x0 = std::max(x0, m_clip.x), y0 = std::max(y0, m_clip.y);
        x1 = std::min(x1, m_clip.x + m_clip.w), y1 = std::min(y1, m_clip.y + m_clip.h);
    }
    if (x1 <= x0 || y1 <= y0) return; // touches nothing
    c.bounds = {x0, y0, x1 - x0, y1 - y0};
    m_list->commands.push_back(c);
}

// Draws on the renderer even while a list is set, and leaves its clip there afterwards. Commands
// depend on no earlier one, because each sets its own clip, tint and colour.
void RenderPainter::replay(const DrawList& list, const DrawCommand& c, const SDL_Rect* within)
{
    SDL_Rect clip = c.clipped ? c.clip : SDL_Rect{0, 0, list.width, list.height};
    // With no overlap the command is skipped before the clip is set, since SDL would take an empty
    // clip as no clip and draw everywhere.
    if (within && !SDL_IntersectRect(&clip, within, &clip)) return;
    SDL_RenderSetClipRect(m_renderer, &clip);
    switch (c.kind)
    {
    case DrawCommand::Kind::Copy:
        SDL_SetTextureColorMod(c.texture, c.colour.r, c.colour.g, c.colour.b);
        SDL_SetTextureAlphaMod(c.texture, c.colour.a);
        SDL_RenderCopyF(m_renderer, c.texture, &c.source, &c.dest);
        break;
    case DrawCommand::Kind::CopyEx:
        SDL_SetTextureColorMod(c.texture, c.colour.r, c.colour.g, c.colour.b);
        SDL_SetTextureAlphaMod(c.texture, c.colour.a);
        SDL_RenderCopyExF(m_renderer, c.texture, &c.source, &c.dest, c.angle, nullptr, c.flip);
        break;
    case DrawCommand::Kind::Fill:
        SDL_SetRenderDrawColor(m_renderer, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        // An opaque fill covers what is under it: no blending (the software renderer draws
        // a full-screen background several times faster so).
        if (c.colour.a == 255) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(m_renderer, &c.dest);
        if (c.colour.a == 255) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        break;
    case DrawCommand::Kind::Geometry:
        if (c.texture)
        {
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
        }
        SDL_RenderGeometry(m_renderer, c.texture, list.vertices.data() + c.firstVertex,
                           static_cast<int>(c.vertexCount), nullptr, 0);
        break;
    }
}

} // namespace pm
