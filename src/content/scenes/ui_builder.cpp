// UI construction helpers.
#include "content/scenes/ui_builder.h"

#include "platform/resources/resources.h"
#include "ui/press_bounce.h"

namespace content {

// Lays out UI objects under a given parent. A fixed-size element starts in uiRect, which uiImage
// and uiLabel extend with a graphic, and uiButton in turn extends uiImage; uiFill stands apart for
// rects that follow their parent's size. Images and labels ignore touches, and uiButton switches
// them back on for its own face.
pm::RectTransform& uiRect(pm::Engine& e, const std::string& name, pm::Transform& parent, pm::Vec2 centre,
                          pm::Vec2 size)
{
    pm::GameObject& o = e.createObject(name, &parent);
    auto& rt = o.addComponent<pm::RectTransform>();
    // Both anchors sit on the parent's lower-left corner, so the size delta is the size itself and
    // the position is the distance from that corner to the centre. A caption at (180, 66) of size
    // (280, 92) covers x 40-320 and y 20-112 from the bottom.
    rt.setAnchors({0, 0}, {0, 0});
    rt.setPivot({0.5f, 0.5f});
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(centre);
    return rt;
}

pm::RectTransform& uiFill(pm::Engine& e, const std::string& name, pm::Transform& parent)
{
    pm::GameObject& o = e.createObject(name, &parent);
    auto& rt = o.addComponent<pm::RectTransform>();
    // The anchors span the whole parent, so the size delta is added to the parent's size; zero
    // makes the rect match it exactly, also after the parent is resized.
    rt.setAnchors({0, 0}, {1, 1});
    rt.setPivot({0.5f, 0.5f});
    rt.setSizeDelta({0, 0});
    rt.setAnchoredPosition({0, 0});
    return rt;
}

pm::Image& uiImage(pm::Engine& e, const std::string& name, pm::Transform& parent, pm::Vec2 centre,
                   pm::Vec2 size, const std::string& sprite, pm::Color colour)
{
    pm::RectTransform& rt = uiRect(e, name, parent, centre, size);
    auto& img = rt.gameObject().addComponent<pm::Image>();
    if (!sprite.empty()) img.setSprite(pm::resources().loadSprite(sprite));
    img.setColor(colour);
    img.setRaycastTarget(false); // decoration: a tap on it is a tap on the post
    return img;
}

pm::Text& uiLabel(pm::Engine& e, const std::string& name, pm::Transform& parent, pm::Vec2 centre,
                  pm::Vec2 size, int fontSize, pm::Color colour, pm::TextAnchor alignment, bool bold)
{
    pm::RectTransform& rt = uiRect(e, name, parent, centre, size);
    auto& t = rt.gameObject().addComponent<pm::Text>();
    t.setFontSize(fontSize);
    t.setColor(colour);
    t.setAlignment(alignment);
    t.setSupportRichText(true);
    t.setFontStyle(bold ? pm::FontStyle::Bold : pm::FontStyle::Normal);
    // A caption lies over its button's face, so the touch has to pass through to the image below.
    t.setRaycastTarget(false);
    return t;
}

pm::Button& uiButton(pm::Engine& e, const std::string& name, pm::Transform& parent, pm::Vec2 centre,
                     pm::Vec2 size, const std::string& sprite)
{
    pm::Image& img = uiImage(e, name, parent, centre, size, sprite);
    img.setRaycastTarget(true); // controls take touches
    // The button shares its object with the image, so callers can fetch the face from the button
    // to recolour it, as the start scene does.
    pm::Button& button = img.gameObject().addComponent<pm::Button>();
    img.gameObject().addComponent<PressBounce>(); // every control sinks under the finger
    return button;
}

} // namespace content
