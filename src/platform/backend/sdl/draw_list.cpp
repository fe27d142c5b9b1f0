#include "platform/backend/sdl/draw_list.h"

#include <algorithm>
#include <cstring>

namespace pm {

namespace {
uintptr_t g_nextSerial = 1;

bool sameRect(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameColour(const SDL_Color& a, const SDL_Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b)
{
    return a.position.x == b.position.x && a.position.y == b.position.y && sameColour(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

bool empty(const SDL_Rect& r)
{
    return r.w <= 0 || r.h <= 0;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b)
{
    if (empty(a)) return b;
    if (empty(b)) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlap(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

long long area(const SDL_Rect& r)
{
    return empty(r) ? 0 : static_cast<long long>(r.w) * r.h;
}

// Adds `r` to the disjoint set `rects`: overlapping ones are merged into one, and past
// the limit the two whose union grows least are.
void addDamage(std::vector<SDL_Rect>& rects, SDL_Rect r)
{
    if (empty(r)) return;
    for (bool merged = true; merged;)
    {
        merged = false;
        for (size_t i = 0; i < rects.size(); ++i)
            if (overlap(rects[i], r))
            {
                r = unite(r, rects[i]);
                rects[i] = rects.back();
                rects.pop_back();
                merged = true;
                break;
            }
    }
    rects.push_back(r);
    if (rects.size() <= kMaxDamageRects) return;
    size_t bestA = 0, bestB = 1;
    long long bestGrowth = -1;
    for (size_t a = 0; a < rects.size(); ++a)
        for (size_t b = a + 1; b < rects.size(); ++b)
        {
            const long long growth = area(unite(rects[a], rects[b])) - area(rects[a]) - area(rects[b]);
            if (bestGrowth < 0 || growth < bestGrowth) bestGrowth = growth, bestA = a, bestB = b;
        }
    const SDL_Rect joined = unite(rects[bestA], rects[bestB]);
    rects[bestB] = rects.back();
    rects.pop_back();
    rects[bestA] = rects.back();
    rects.pop_back();
    addDamage(rects, joined); // the union may now meet others
}
} // namespace

uintptr_t textureSerial(SDL_Texture* texture)
{
    // A texture made at the address of a freed one starts with no user data.
    auto serial = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
    if (serial == 0)
    {
        serial = g_nextSerial++;
        SDL_SetTextureUserData(texture, reinterpret_cast<void*>(serial));
    }
    return serial;
}

void DrawList::reset(int w, int h)
{
    width = w;
    height = h;
    commands.clear();
    vertices.clear();
}

bool sameDrawing(const DrawList& a, const DrawCommand& x, const DrawList& b, const DrawCommand& y)
{
    if (x.kind != y.kind || x.texture != y.texture || x.serial != y.serial ||
        !sameColour(x.colour, y.colour) || x.clipped != y.clipped ||
        (x.clipped && !sameRect(x.clip, y.clip)) || !sameRect(x.bounds, y.bounds))
        return false;
    switch (x.kind)
    {
    case DrawCommand::Kind::CopyEx:
        if (x.angle != y.angle || x.flip != y.flip) return false;
        [[fallthrough]];
    case DrawCommand::Kind::Copy:
        if (!sameRect(x.source, y.source)) return false;
        [[fallthrough]];
    case DrawCommand::Kind::Fill:
        return x.dest.x == y.dest.x && x.dest.y == y.dest.y && x.dest.w == y.dest.w && x.dest.h == y.dest.h;
    case DrawCommand::Kind::Geometry:
        if (x.vertexCount != y.vertexCount) return false;
        for (uint32_t i = 0; i < x.vertexCount; ++i)
            if (!sameVertex(a.vertices[x.firstVertex + i], b.vertices[y.firstVertex + i])) return false;
        return true;
    }
    return false;
}

size_t commonLead(const DrawList& a, const DrawList& b, size_t limit)
{
    limit = std::min({limit, a.commands.size(), b.commands.size()});
    size_t n = 0;
    while (n < limit && a.commands[n].kind != DrawCommand::Kind::Geometry &&
           sameDrawing(a, a.commands[n], b, b.commands[n]))
        ++n;
    return n;
}

bool findDamage(const DrawList& last, const DrawList& next, std::vector<SDL_Rect>& rects, size_t settled)
{
    rects.clear();
    if (last.width != next.width || last.height != next.height ||
        !sameColour(last.background, next.background))
        return false;
    // A pixel's colour comes from the commands that touch it, in order. Where every one of
    // them is the same in both lists at the same place, so is the pixel; elsewhere some
    // command that differs (or has no counterpart) touches it.
    const size_t common = std::min(last.commands.size(), next.commands.size());
    for (size_t i = 0; i < common; ++i)
        if (!sameDrawing(last, last.commands[i], next, next.commands[i]))
        {
            addDamage(rects, last.commands[i].bounds);
            addDamage(rects, next.commands[i].bounds);
        }
    for (size_t i = common; i < last.commands.size(); ++i)
        addDamage(rects, last.commands[i].bounds);
    for (size_t i = common; i < next.commands.size(); ++i)
        addDamage(rects, next.commands[i].bounds);
    // A scaled or turned picture is drawn exactly only whole: a damaged rectangle that cuts
    // one grows to take it in.
    for (bool grown = true; grown;)
    {
        grown = false;
        for (size_t i = settled; i < next.commands.size(); ++i)
        {
            const DrawCommand& c = next.commands[i];
            if (!c.whole) continue;
            for (const SDL_Rect& r : rects)
                if (overlap(r, c.bounds) && !contains(r, c.bounds))
                {
                    addDamage(rects, c.bounds);
                    grown = true;
                    break;
                }
        }
    }
    long long damaged = 0;
    for (const SDL_Rect& r : rects)
        damaged += area(r);
    // Only near the whole screen is one clear and one pass over the list cheaper.
    return damaged * 10 < static_cast<long long>(next.width) * next.height * 9;
}

} // namespace pm
