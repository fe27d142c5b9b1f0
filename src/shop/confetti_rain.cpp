// The falling confetti pieces.
#include "shop/confetti_rain.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace {

// Half the width and height of the area; without a RectTransform a 1080 x 1920 screen is assumed.
pm::Vec2 halfSize(pm::Transform& t)
{
    if (auto* rt = dynamic_cast<pm::RectTransform*>(&t)) return {rt->rect().width / 2, rt->rect().height / 2};
    return {540, 960};
}

} // namespace

void ConfettiRain::place(Piece& piece, pm::Vec2 half, bool anywhere)
{
    pm::Random& random = engine().random();
    piece.x = random.range(-half.x, half.x);
    // The first fall starts spread over the top half of the screen and above it, so the
    // confetti is there at once; later pieces come back in from above the top.
    piece.y = anywhere ? random.range(0.0f, half.y * 1.6f) : half.y + random.range(20.0f, 200.0f);
    piece.speed = random.range(m_fallSpeedMin, m_fallSpeedMax);
    // The phase is in radians, so the range is one full turn of the sine and the pieces don't sway
    // in step.
    piece.phase = random.range(0.0f, 6.2832f);
    piece.spin = random.range(-m_spinSpeed, m_spinSpeed);
    piece.angle = random.range(0.0f, 360.0f);
}

void ConfettiRain::onEnable()
{
    pm::Transform& self = transform();
    const pm::Vec2 half = halfSize(self);
    m_pieces.assign(static_cast<size_t>(self.childCount()), Piece{});
    for (Piece& piece : m_pieces)
        place(piece, half, true);
    // Moves the children to their new places at once; otherwise they would keep last time's
    // positions until the next update.
    update();
}

void ConfettiRain::update()
{
    pm::Transform& self = transform();
    const pm::Vec2 half = halfSize(self);
    const float dt = engine().time().deltaTime();
    // Children may have come or gone since onEnable; the smaller count keeps both indexes in
    // range.
    const size_t n = std::min(m_pieces.size(), static_cast<size_t>(self.childCount()));
    for (size_t i = 0; i < n; ++i)
    {
        Piece& piece = m_pieces[i];
        piece.y -= piece.speed * dt;
        piece.phase += 2.5f * dt;
        piece.angle += piece.spin * dt;
        // With a half height of 960 a piece goes back up below -1020, 60 units past the edge.
        if (piece.y < -half.y - 60) place(piece, half, false);
        pm::Transform* child = self.getChild(static_cast<int>(i));
        // The sway is added only here; piece.x stays the middle of the swing.
        child->setLocalPosition({piece.x + m_swayWidth * std::sin(piece.phase), piece.y, 0});
        child->setLocalRotation(pm::Quat::euler(0, 0, piece.angle));
    }
}
