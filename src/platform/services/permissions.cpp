// The permission plugin's place in the engine's services, and the recording fake.
#include "platform/services/permissions.h"

#include "platform/scene/engine.h"
#include "platform/services/fake_permissions.h"

namespace pm {

// Keeps one Permissions plugin among the engine's services and implements a fake that answers from
// remembered state. permissions() installs that fake when nothing is there, so callers always get
// a reference. The fake's callbacks run inside request(), before it returns.
Permissions& installPermissions(Engine& engine, std::shared_ptr<Permissions> plugin)
{
    return engine.services().provide<Permissions>(std::move(plugin));
}

Permissions& permissions(Engine& engine)
{
    if (Permissions* p = engine.services().find<Permissions>()) return *p;
    return installPermissions(engine, std::make_shared<FakePermissions>());
}

// Revoking also forgets a "don't ask again", so the next request is decided by m_answer once more.
void FakePermissions::setGranted(const std::string& permission, bool granted)
{
    if (granted)
        m_granted.insert(permission);
    else
    {
        m_granted.erase(permission);
        m_neverAsk.erase(permission);
    }
}

bool FakePermissions::isGranted(std::string_view permission) const
{
    // Each check is recorded, even from this const method.
    m_checks.emplace_back(permission);
    return m_granted.count(std::string(permission)) > 0;
}

// An earlier grant or permanent denial answers first and is recorded with false; only a request
// decided by m_answer is recorded with true.
void FakePermissions::request(std::string_view permission, PermissionCallbacks callbacks)
{
    const std::string name(permission);
    auto answer = [&name](const std::function<void(const std::string&)>& callback) {
        if (callback) callback(name);
    };
    if (m_granted.count(name))
    {
        m_requests.push_back({name, Answer::Allow, false});
        answer(callbacks.granted);
        return;
    }
    if (m_neverAsk.count(name))
    {
        m_requests.push_back({name, Answer::DenyForever, false});
        answer(callbacks.deniedAndDontAskAgain);
        return;
    }
    m_requests.push_back({name, m_answer, true});
    switch (m_answer)
    {
    case Answer::Allow:
        // Stored before the callback, so an isGranted() call from inside it already sees the
        // grant.
        m_granted.insert(name);
        answer(callbacks.granted);
        break;
    case Answer::Deny:
        answer(callbacks.denied);
        break;
    case Answer::DenyForever:
        m_neverAsk.insert(name);
        answer(callbacks.deniedAndDontAskAgain);
        break;
    }
}

} // namespace pm
