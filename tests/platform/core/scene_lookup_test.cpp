// Finding objects across loaded scenes: by bare name or path, active objects only, and
// components of a type on active objects.
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/engine.h"

namespace pm {
namespace {

// Component types to look up.
class Marker : public Component
{};
class Other : public Component
{};

// Canvas -> Panel -> Title, Canvas -> Shelf (inactive) -> Book; Keeper in the persistent scene.
struct World
{
    explicit World(Engine& e)
        : keeper(e.createObject("Keeper")), canvas(e.createObject("Canvas")),
          panel(e.createObject("Panel", &canvas.transform())),
          title(e.createObject("Title", &panel.transform())),
          shelf(e.createObject("Shelf", &canvas.transform())),
          book(e.createObject("Book", &shelf.transform())), loose(e.createObject("Title"))
    {
        e.dontDestroyOnLoad(keeper);
        shelf.setActive(false);
    }
    GameObject& keeper;
    GameObject& canvas;
    GameObject& panel;
    GameObject& title;
    GameObject& shelf;
    GameObject& book;
    GameObject& loose; // a second "Title", at the root
};

TEST(SceneLookup, FindTakesABareNameOrAPathAndSkipsInactiveObjects)
{
    Engine engine;
    World w(engine);
    struct Case
    {
        const char* path;
        const GameObject* expected;
    };
    const Case cases[] = {
        {"Canvas", &w.canvas},
        {"Title", &w.title}, // a bare name matches at any depth; the first in scene order wins
        {"Panel/Title", &w.title},
        {"Canvas/Panel/Title", &w.title},
        {"/Canvas/Panel", &w.panel},
        {"Keeper", &w.keeper}, // the persistent scene is searched too
        {"Shelf", nullptr},    // inactive
        {"Book", nullptr},     // under an inactive parent
        {"Shelf/Book", nullptr},
        {"Canvas/Title", nullptr},
        {"Nobody", nullptr},
        {"/Panel", nullptr}, // a leading slash anchors the path at a root
        {"/Title", &w.loose},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine.find(c.path), c.expected) << "path '" << c.path << "'";

    EXPECT_EQ(engine.findIncludingInactive("Shelf/Book"), &w.book);
    EXPECT_EQ(engine.findIncludingInactive("Book"), &w.book);
}

TEST(SceneLookup, FindSkipsObjectsBeingDestroyed)
{
    Engine engine;
    World w(engine);
    engine.destroy(w.title);
    EXPECT_EQ(engine.find("Panel/Title"), nullptr);
    EXPECT_EQ(engine.find("Title"), &w.loose);
}

TEST(SceneLookup, FindObjectsOfTypeSeesActiveObjectsOnly)
{
    Engine engine;
    World w(engine);
    Marker& onCanvas = w.canvas.addComponent<Marker>();
    Marker& onTitle = w.title.addComponent<Marker>();
    w.book.addComponent<Marker>();  // under an inactive parent
    w.shelf.addComponent<Marker>(); // inactive
    Marker& disabled = w.panel.addComponent<Marker>();
    disabled.setEnabled(false); // still found: its object is active
    Marker& kept = w.keeper.addComponent<Marker>();
    w.loose.addComponent<Other>();

    std::vector<Marker*> found;
    engine.findObjectsOfType(found);
    const std::vector<Marker*> expected{&kept, &onCanvas, &disabled, &onTitle};
    EXPECT_EQ(found, expected);
    EXPECT_EQ(engine.findObjectOfType<Marker>(), &kept);

    w.keeper.setActive(false);
    EXPECT_EQ(engine.findObjectOfType<Marker>(), &onCanvas);
    engine.destroy(w.canvas);
    EXPECT_EQ(engine.findObjectOfType<Marker>(), nullptr);
    EXPECT_NE(engine.findObjectOfType<Other>(), nullptr);
}

} // namespace
} // namespace pm
