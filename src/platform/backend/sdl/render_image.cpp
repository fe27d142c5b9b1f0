// Image types as quads and fans of the sprite; slices keep their border at the sprite's
// own pixel size, so rounded corners stay round however the rectangle is stretched.
#include "platform/backend/sdl/render_image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/backend/sdl/render_image_fill.h"
#include "platform/backend/sdl/render_sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"

namespace pm {

namespace {
// The sprite's shape fitted inside `rect`, centred.
Rect fitAspect(const Rect& rect, const Sprite& sprite)
{
    // A side of zero has no aspect to keep, so the rectangle is used as it stands. fitCentred
    // works from the size alone, so rect's own corner is added back.
    if (sprite.rect.width <= 0 || sprite.rect.height <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    const Rect fitted = fitCentred(rect.size(), sprite.rect.size());
    return {rect.x + fitted.x, rect.y + fitted.y, fitted.width, fitted.height};
}

Rect subRect(const Rect& r, const Rect& unit)
{
    return {r.x + unit.x * r.width, r.y + unit.y * r.height, unit.width * r.width, unit.height * r.height};
}
} // namespace

void ImageDrawer::draw(const Image& image, const Rect& rect, const Affine2& toScreen, Color tint)
{
    const Sprite* sprite = image.sprite().get();
    switch (image.type())
    {
    case ImageType::Filled:
        drawFilled(image, rect, toScreen, tint);
        return;
    case ImageType::Sliced:
        if (sprite)
        {
            drawSliced(image, rect, toScreen, tint);
            return;
        }
        break;
    case ImageType::Simple:
        break;
    }
    // Reached also by a sliced image without a sprite, which like the simple one becomes a flat
    // rectangle of the tint.
    if (!sprite || !sprite->texture)
    {
        m_painter.fillQuad(toScreen.quad(rect), tint);
        return;
    }
    const ScreenQuad quad = toScreen.quad(image.preserveAspect() ? fitAspect(rect, *sprite) : rect);
    drawSprite(m_painter, m_textures, *sprite, {0, 0, 1, 1}, quad, tint,
               spriteDrawScale(m_painter, *sprite, quad));
}

void ImageDrawer::drawSliced(const Image& image, const Rect& rect, const Affine2& toScreen, Color tint)
{
    // draw has made sure there is a sprite. Without borders the nine cells would come down to one,
    // so the sprite goes out as a single quad.
    const Sprite& sprite = *image.sprite();
    const SliceBorder& b = image.sliceBorder();
    if (b.left <= 0 && b.right <= 0 && b.top <= 0 && b.bottom <= 0)
    {
        const ScreenQuad quad = toScreen.quad(rect);
        drawSprite(m_painter, m_textures, sprite, {0, 0, 1, 1}, quad, tint,
                   spriteDrawScale(m_painter, sprite, quad));
        return;
    }
    // Borders in local units: sprite pixels at the UI's reference density.
    const float unitsPerPixel = Image::kReferencePixelsPerUnit / sprite.pixelsPerUnit;
    // A 12-pixel border at 0.5 units per pixel is 6 units wide, however large rect is.
    float left = b.left * unitsPerPixel, right = b.right * unitsPerPixel;
    float bottom = b.bottom * unitsPerPixel, top = b.top * unitsPerPixel;
    // A rectangle smaller than its borders shrinks them alike.
    if (left + right > rect.width && left + right > 0)
    {
        // Borders of 30 and 10 in a width of 20 get k 0.5 and become 15 and 5; they then meet, and
        // the empty middle column is skipped below.
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0)
    {
        const float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const std::array<float, 4> xs{rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
    const std::array<float, 4> ys{rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
    const float w = sprite.rect.width, h = sprite.rect.height;
    // Texture fractions come from the unshrunk borders, so a squeezed corner still shows its whole
    // artwork, only smaller. v runs from the bottom, as local y does.
    const std::array<float, 4> us{0, b.left / w, 1 - b.right / w, 1};
    const std::array<float, 4> vs{0, b.bottom / h, 1 - b.top / h, 1};
    // The corners are drawn at the border's density, whatever the stretch of the middle.
    const float unitPixels = std::max(toScreen.ax.length(), toScreen.ay.length()) * m_painter.outputScale();
    // Output pixels per sprite pixel, the same for all nine cells, so they ask for one scale of
    // the texture.
    const float drawScale = unitPixels * unitsPerPixel;
    for (size_t row = 0; row < 3; ++row)
        for (size_t col = 0; col < 3; ++col)
        {
            const Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            const Rect region{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            // Empty where a border is zero, or where the borders take up the whole side.
            if (cell.width <= 0 || cell.height <= 0 || region.width <= 0 || region.height <= 0) continue;
            drawSprite(m_painter, m_textures, sprite, region, toScreen.quad(cell), tint, drawScale);
        }
}

void ImageDrawer::drawFilled(const Image& image, const Rect& rect, const Affine2& toScreen, Color tint)
{
    if (image.fillAmount() <= 0) return;
    const FillMethod method = image.fillMethod();
    if (method != FillMethod::Horizontal && method != FillMethod::Vertical)
    {
        drawRadial(image, rect, toScreen, tint);
        return;
    }
    const Sprite* sprite = image.sprite().get();
    const Rect whole = sprite && image.preserveAspect() ? fitAspect(rect, *sprite) : rect;
    // The same fraction cuts both the rectangle and the sprite, so a filling bar uncovers its
    // picture instead of stretching it. For a fraction of (0, 0, 0.25, 1) on a width of 200, a
    // strip 50 wide shows the sprite's left quarter.
    const Rect shown = linearFillRect(method, image.fillOrigin(), image.fillAmount());
    const ScreenQuad quad = toScreen.quad(subRect(whole, shown));
    if (!sprite || !sprite->texture)
    {
        m_painter.fillQuad(quad, tint);
        return;
    }
    // The texture step follows the whole picture, so a growing bar keeps one texture.
    const float drawScale = spriteDrawScale(m_painter, *sprite, toScreen.quad(whole));
    drawSprite(m_painter, m_textures, *sprite, shown, quad, tint, drawScale);
}

void ImageDrawer::drawRadial(const Image& image, const Rect& rect, const Affine2& toScreen, Color tint)
{
    const Sprite* sprite = image.sprite().get();
    const Rect whole = sprite && image.preserveAspect() ? fitAspect(rect, *sprite) : rect;
    radialFillTriangles(image.fillMethod(), image.fillOrigin(), image.fillAmount(), image.fillClockwise(),
                        m_fan);
    SDL_Texture* texture = nullptr;
    if (sprite && sprite->texture)
        texture = m_textures.get(sprite->texture, spriteDrawScale(m_painter, *sprite, toScreen.quad(whole)))
                      .texture;
    const SDL_Color colour = toSdlColor(tint);
    if (colour.a == 0) return;
    m_vertices.clear();
    for (Vec2 p : m_fan)
    {
        // Position and texture coordinate both come from the same fraction p, so the picture stays
        // still as the wedge grows: (0.5, 0.5) is the middle of both. Without a texture the
        // coordinate is just zero and the triangles are flat colour.
        const Vec2 s = toScreen.apply({whole.x + p.x * whole.width, whole.y + p.y * whole.height});
        m_vertices.push_back({{s.x, s.y}, colour, texture ? spriteUv(*sprite, p) : SDL_FPoint{0, 0}});
    }
    m_painter.drawTriangles(texture, m_vertices);
}

void ImageDrawer::draw(const RawImage& image, const Rect& rect, const Affine2& toScreen, Color tint)
{
    const std::shared_ptr<const Texture>& texture = image.texture();
    if (!texture)
    {
        m_painter.fillQuad(toScreen.quad(rect), tint);
        return;
    }
    const Rect uv = image.uvRect();
    // A zero-size window would divide by zero below. A negative one is let through, since it means
    // a mirrored picture.
    if (uv.width == 0 || uv.height == 0 || texture->width <= 0 || texture->height <= 0) return;
    const float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
    const ScreenQuad whole = toScreen.quad(rect);
    // The larger stretch of the two sides, in output pixels per texture pixel: a 200-pixel side
    // showing 2 repeats of a 50-pixel texture gives 2 at output scale 1.
    const float drawScale =
        std::max((whole.topRight - whole.topLeft).length() / (std::abs(uv.width) * tw),
                 (whole.bottomLeft - whole.topLeft).length() / (std::abs(uv.height) * th)) *
        m_painter.outputScale();

    // The window may span several repeats of the texture: one quad per repeat it touches.
    const float u0 = std::min(uv.x, uv.xMax()), u1 = std::max(uv.x, uv.xMax());
    const float v0 = std::min(uv.y, uv.yMax()), v1 = std::max(uv.y, uv.yMax());
    // Whole numbers mark the edges between repeats. A window from -0.25 to 1.5 gives i0 -1 and i1
    // 2, three columns of pieces.
    const int i0 = static_cast<int>(std::floor(u0)), i1 = static_cast<int>(std::ceil(u1));
    const int j0 = static_cast<int>(std::floor(v0)), j1 = static_cast<int>(std::ceil(v1));
    // A window over too many repeats draws nothing at all rather than part of itself.
    if (static_cast<long long>(i1 - i0) * (j1 - j0) > kMaxRepeats) return;
    for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i)
        {
            const float a = std::max(u0, static_cast<float>(i)), b = std::min(u1, static_cast<float>(i + 1));
            const float c = std::max(v0, static_cast<float>(j)), d = std::min(v1, static_cast<float>(j + 1));
            // Drops slivers left by rounding at a repeat's edge.
            if (b - a <= 1e-6f || d - c <= 1e-6f) continue;
            // Local edges of this piece; a negative window width mirrors it.
            const float xa = rect.x + (a - uv.x) / uv.width * rect.width;
            const float xb = rect.x + (b - uv.x) / uv.width * rect.width;
            const float ya = rect.y + (c - uv.y) / uv.height * rect.height;
            const float yb = rect.y + (d - uv.y) / uv.height * rect.height;
            // Subtracting the repeat's index brings the piece back inside the texture: from -0.25
            // to 0 in repeat -1, a 64-pixel width gives pixels 48 to 64.
            const Rect pixels{(a - static_cast<float>(i)) * tw, (c - static_cast<float>(j)) * th,
                              (b - a) * tw, (d - c) * th};
            drawTextureRegion(m_painter, m_textures, texture, pixels,
                              toScreen.quad({xa, ya, xb - xa, yb - ya}), tint, drawScale);
        }
}

} // namespace pm
