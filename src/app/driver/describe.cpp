// JSON views of objects, the store and the whole tree for the driver.
#include "app/driver/describe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render2d/particle_system.h"
#include "platform/render2d/sprite_renderer.h"
#include "platform/scene/engine.h"
#include "platform/services/fake_android_bridge.h"
#include "platform/services/fake_services.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"

namespace pm::driver {

namespace {
using nlohmann::json;

json vec(Vec3 v)
{
    return json::array({v.x, v.y, v.z});
}

// Gives "#rrggbbaa". Clamping comes first because a channel above 1 would need three hex digits
// and push the last ones out of the buffer, which holds just '#', eight digits and the terminator.
// A channel of 0.5 becomes 127.5, rounds to 128 and prints as 80.
std::string hexColor(Color c)
{
    auto byte = [](float f) {
        return static_cast<unsigned>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
    };
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

// A missing sprite becomes JSON null, so the "sprite" key is there either way.
json spriteName(const SpritePtr& s)
{
    return s ? json(s->name) : json(nullptr);
}

json describeComponent(const Component& c)
{
    json j{{"type", c.typeName()}, {"enabled", c.enabled()}};
    // At most one branch of this chain runs. A component of another kind keeps just its type and
    // enabled flag, plus whatever the two tests after the chain add.
    if (auto* t = dynamic_cast<const Text*>(&c))
    {
        j["text"] = t->text();
        j["color"] = hexColor(t->color());
    }
    else if (auto* i = dynamic_cast<const Image*>(&c))
    {
        j["sprite"] = spriteName(i->sprite());
        j["color"] = hexColor(i->color());
        j["fillAmount"] = i->fillAmount();
    }
    else if (auto* r = dynamic_cast<const RawImage*>(&c))
    {
        const Rect uv = r->uvRect();
        j["color"] = hexColor(r->color());
        j["uvRect"] = json::array({uv.x, uv.y, uv.width, uv.height});
    }
    else if (auto* g = dynamic_cast<const CanvasGroup*>(&c))
    {
        j["alpha"] = g->alpha();
        j["interactable"] = g->interactable();
        j["blocksRaycasts"] = g->blocksRaycasts();
    }
    else if (auto* s = dynamic_cast<const SpriteRenderer*>(&c))
    {
        j["sprite"] = spriteName(s->sprite());
        j["color"] = hexColor(s->color());
        j["sortingOrder"] = s->sortingOrder();
    }
    else if (auto* p = dynamic_cast<const ParticleSystem*>(&c))
    {
        j["particles"] = p->particleCount();
        j["playing"] = p->isPlaying();
    }
    // These tests stand outside the chain so that they can add to what a branch wrote, and so that
    // one component can pass both.
    if (auto* sel = dynamic_cast<const Selectable*>(&c)) j["interactable"] = sel->isInteractable();
    if (auto* tog = dynamic_cast<const Toggle*>(&c)) j["isOn"] = tog->isOn();
    return j;
}

json prefValue(const PrefValue& v)
{
    if (auto* i = std::get_if<int32_t>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return *f;
    // The last case is taken to be a string. std::get throws for any other type, so a new kind of
    // preference value needs its own line above.
    return std::get<std::string>(v);
}

// Adds the object to `tree` and its texts to `labels`, then does the same for its children. It
// does not test whether `o` itself is active; the caller does that before each call.
void collect(const GameObject& o, json& tree, json& labels)
{
    json node{{"name", o.name()}};
    json comps = json::array();
    for (size_t i = 0; i < o.componentCount(); ++i)
    {
        const Component& c = o.componentAt(i);
        comps.push_back(c.typeName());
        // A disabled Text still shows up among the component types, but its words stay out of the
        // labels.
        if (auto* t = dynamic_cast<const Text*>(&c); t && t->enabled())
            labels.push_back({{"path", pathOf(o)}, {"text", t->text()}});
    }
    node["components"] = std::move(comps);
    json children = json::array();
    // An inactive child is skipped with everything below it. Children go into their own array,
    // while the labels of all levels share one list, a parent's before its children's.
    for (size_t i = 0; i < o.childCount(); ++i)
        if (o.child(i).activeInHierarchy()) collect(o.child(i), children, labels);
    // A node without active children has no "children" key at all.
    if (!children.empty()) node["children"] = std::move(children);
    tree.push_back(std::move(node));
}
} // namespace

// Climbs from the object to its root, putting each parent's name in front: "Title" becomes
// "Panel/Title", then "Canvas/Panel/Title". Siblings with the same name would share one path.
std::string pathOf(const GameObject& o)
{
    std::string path = o.name();
    for (const GameObject* p = o.parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

// Unlike the tree walk this does not filter on activity, so a hidden object can be described too;
// "active" and "activeSelf" report its state.
json describeObject(const GameObject& o)
{
    json comps = json::array();
    for (size_t i = 0; i < o.componentCount(); ++i)
        comps.push_back(describeComponent(o.componentAt(i)));
    return {{"name", o.name()},
            {"path", pathOf(o)},
            {"active", o.activeInHierarchy()},
            {"activeSelf", o.activeSelf()},
            {"position", vec(o.transform().position())},
            {"localPosition", vec(o.transform().localPosition())},
            {"localScale", vec(o.transform().localScale())},
            {"components", std::move(comps)}};
}

json describePrefs()
{
    // Starting from an object makes an empty store come out as {} and not as null.
    json j = json::object();
    for (const auto& [key, value] : Prefs::store().all())
        j[key] = prefValue(value);
    return j;
}

// Only active roots are entered. The preferences are included in full, whatever the scenes hold.
json describeAll(const Engine& e)
{
    json objects = json::array();
    json labels = json::array();
    for (size_t s = 0; s < e.sceneCount(); ++s)
    {
        const Scene& scene = e.sceneAt(s);
        for (size_t r = 0; r < scene.rootCount(); ++r)
            if (scene.root(r).activeInHierarchy()) collect(scene.root(r), objects, labels);
    }
    return {{"frame", e.time().frameCount()},
            {"time", e.time().time()},
            {"prefs", describePrefs()},
            {"objects", std::move(objects)},
            {"labels", std::move(labels)}};
}

json describeServices(const FakeServices& fakes)
{
    // Each list starts as an explicit array, so one with no entries reads [] and a script can
    // always iterate over it.
    json opened = json::array();
    for (const FakeUrlOpener::Opened& o : fakes.urlOpener->opened())
        opened.push_back({{"url", o.url}, {"accepted", o.accepted}});
    json requests = json::array();
    for (const FakeHttpClient::Record& r : fakes.http->log())
    {
        json j{{"url", r.url}, {"blocking", r.blocking}};
        // Only an answered request carries status, error and bytes. The body is reported by its
        // size, not its content.
        switch (r.state)
        {
        case FakeHttpClient::State::Pending:
            j["state"] = "pending";
            break;
        case FakeHttpClient::State::Cancelled:
            j["state"] = "cancelled";
            break;
        case FakeHttpClient::State::Answered:
            j["state"] = "answered";
            j["status"] = r.response.status;
            j["error"] = toString(r.response.error);
            j["bytes"] = r.response.body.size();
            break;
        }
        requests.push_back(std::move(j));
    }
    json granted = json::array();
    for (const std::string& name : fakes.permissions->granted())
        granted.push_back(name);
    json asked = json::array();
    for (const FakePermissions::Request& r : fakes.permissions->requests())
    {
        // Any answer other than Allow or Deny is written as "never".
        const char* answer = r.answer == FakePermissions::Answer::Allow  ? "allow"
                             : r.answer == FakePermissions::Answer::Deny ? "deny"
                                                                         : "never";
        asked.push_back({{"permission", r.permission}, {"answer", answer}, {"asked", r.asked}});
    }
    json shared = json::array();
    for (const FakeShareTargets::Call& call : fakes.shareTargets->calls())
        shared.push_back({{"what", call.what}, {"value", call.value}, {"accepted", call.accepted}});
    // Permission checks are given as a count, while requests are listed one by one.
    return {{"network", toString(fakes.reachability->current())},
            {"opened", std::move(opened)},
            {"requests", std::move(requests)},
            {"sharing",
             {{"granted", std::move(granted)},
              {"checks", fakes.permissions->checks().size()},
              {"requests", std::move(asked)},
              {"targets", std::move(shared)}}}};
}

namespace {

// Action, package and data are written even when empty. The other keys appear only when they hold
// something, so a missing "flags" means 0.
json describeIntent(const AndroidIntent& intent)
{
    json j{{"action", intent.action}, {"package", intent.package}, {"data", intent.data}};
    if (!intent.type.empty()) j["type"] = intent.type;
    if (intent.flags != 0) j["flags"] = intent.flags;
    if (!intent.extras.empty())
    {
        json extras = json::object();
        for (const auto& [key, value] : intent.extras)
            extras[key] = value;
        j["extras"] = std::move(extras);
    }
    if (!intent.targets.empty())
    {
        json targets = json::array();
        // Targets are intents themselves and are described the same way, to any depth; the
        // recursion ends at an intent without targets.
        for (const AndroidIntent& t : intent.targets)
            targets.push_back(describeIntent(t));
        j["targets"] = std::move(targets);
    }
    return j;
}

} // namespace

// Both lists keep the order in which the bridge gives them.
json describeAndroid(const FakeAndroidBridge& bridge)
{
    json installed = json::array();
    for (const std::string& id : bridge.installed())
        installed.push_back(id);
    json started = json::array();
    for (const AndroidIntent& intent : bridge.started())
        started.push_back(describeIntent(intent));
    return {{"installed", std::move(installed)}, {"started", std::move(started)}};
}

} // namespace pm::driver
