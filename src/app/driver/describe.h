// JSON views of the running game for the driver: one object, the store, the whole tree.
#pragma once

#include <nlohmann/json.hpp>

namespace pm {
class Engine;
class GameObject;
struct FakeServices;
class FakeAndroidBridge;
} // namespace pm

namespace pm::driver {

// Slash-separated names from the scene root to `o`.
std::string pathOf(const GameObject& o);
// Active flags, positions and what each component shows (text, fill, sprite, colour, alpha, interactable).
nlohmann::json describeObject(const GameObject& o);
// Every key and value of the preferences store.
nlohmann::json describePrefs();
// Frame and time, the store, the tree of active objects and every active label's text.
nlohmann::json describeAll(const Engine& e);
// The network the fakes report, the links the game opened and the requests it made, in order.
nlohmann::json describeServices(const FakeServices& fakes);
// The Android bridge's fake: the installed applications and every activity started.
nlohmann::json describeAndroid(const FakeAndroidBridge& bridge);

} // namespace pm::driver
