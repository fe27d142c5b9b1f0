// Transform hierarchy maths and re-parenting.
#include "platform/scene/transform.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace pm {

namespace {
// Divides per axis; an axis with divisor 0 yields 0 instead of infinity or NaN.
Vec3 safeDivide(Vec3 a, Vec3 b)
{
    auto d = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
} // namespace

Transform* Transform::parent() const
{
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

// Climbs from this transform to the root, applying scale, then rotation, then position at each
// level. Unrotated, with scale 2 and position 3, a local x of 1 becomes 1 * 2 + 3 = 5.
Vec3 Transform::transformPoint(Vec3 local) const
{
    Vec3 p = local;
    for (const Transform* t = this; t; t = t->parent())
        p = t->m_localRotation * scaleOf(t->m_localScale, p) + t->m_localPosition;
    return p;
}

// Recursion brings the point into the parent's space first, then this level is undone in reverse
// order: (5 - 3) / 2 = 1. An axis scaled to 0 cannot be recovered and comes back as 0.
Vec3 Transform::inverseTransformPoint(Vec3 world) const
{
    const Transform* up = parent();
    const Vec3 inParent = up ? up->inverseTransformPoint(world) : world;
    return safeDivide(m_localRotation.inverse() * (inParent - m_localPosition), m_localScale);
}

Vec3 Transform::position() const
{
    // The local position is already in the parent's space, so this object's own rotation and scale
    // play no part.
    const Transform* up = parent();
    return up ? up->transformPoint(m_localPosition) : m_localPosition;
}

void Transform::setPosition(Vec3 world)
{
    const Transform* up = parent();
    m_localPosition = up ? up->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const
{
    Quat q = m_localRotation;
    // Each ancestor multiplies on the left, so that the outermost rotation is applied last.
    for (const Transform* t = parent(); t; t = t->parent())
        q = t->m_localRotation * q;
    return q;
}

void Transform::setRotation(Quat world)
{
    const Transform* up = parent();
    // Solves world = parent * local for local; normalising sheds rounding error from the products.
    m_localRotation = up ? (up->rotation().inverse() * world).normalized() : world;
}

Vec3 Transform::lossyScale() const
{
    // Multiplies scales per axis and ignores the rotations between levels, so it is inexact when a
    // rotated object sits under a non-uniformly scaled parent.
    Vec3 s = m_localScale;
    for (const Transform* t = parent(); t; t = t->parent())
        s = scaleOf(t->m_localScale, s);
    return s;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays)
{
    GameObject& self = gameObject();
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (target == self.m_parent) return;
    // The walk starts at the target itself, so parenting an object to itself is refused too. A
    // cycle would make every loop over parents endless.
    for (GameObject* a = target; a; a = a->m_parent)
        if (a == &self)
        {
            Log::error("Cannot parent '" + self.name() + "' under its own child '" + target->name() + "'");
            return;
        }

    // World values depend on the parent chain, so they are read before it changes.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    // siblings() follows m_parent, so the old list must be fetched before m_parent is reassigned.
    auto& from = self.siblings();
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &self; });
    // Ownership is taken out first; erasing the filled pointer would destroy the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);

    Scene* scene = target ? target->m_scene : self.m_scene;
    self.m_parent = target;
    if (target)
        target->m_children.push_back(std::move(owned));
    else
        scene->m_roots.push_back(std::move(owned));
    if (scene != self.m_scene)
    {
        // The whole subtree now belongs to the new parent's scene.
        self.setSceneOfTree(scene);
    }

    if (worldPositionStays)
    {
        setPosition(worldPos);
        setRotation(worldRot);
        const Transform* up = parent();
        // A world scale of 2 under a parent scaled to 4 becomes a local scale of 0.5.
        m_localScale = up ? safeDivide(worldScale, up->lossyScale()) : worldScale;
    }

    // Runs after the links, scene and local values are settled, and calls the engine only when the
    // effective active state has to change.
    const bool parentActive = target ? target->activeInHierarchy() : !scene->isBuilding();
    Engine& e = self.engine();
    if (self.activeSelf() && parentActive && !self.activeInHierarchy())
        e.activateTree(self);
    else if ((!self.activeSelf() || !parentActive) && self.activeInHierarchy())
        e.deactivateTree(self);
}

int Transform::childCount() const
{
    return static_cast<int>(gameObject().childCount());
}

Transform* Transform::getChild(int index) const
{
    const GameObject& o = gameObject();
    if (index < 0 || static_cast<size_t>(index) >= o.childCount()) return nullptr;
    return &o.child(static_cast<size_t>(index)).transform();
}

Transform* Transform::find(std::string_view path) const
{
    GameObject* o = gameObject().findChild(path);
    return o ? &o->transform() : nullptr;
}

int Transform::siblingIndex() const
{
    GameObject& self = gameObject();
    const auto& sib = self.siblings();
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == &self) return static_cast<int>(i);
    return -1;
}

void Transform::setSiblingIndex(int index)
{
    GameObject& self = gameObject();
    auto& sib = self.siblings();
    const int from = siblingIndex();
    // The index is the final position: moving A to 2 in [A, B, C, D] leaves [B, C, D] after the
    // erase and [B, C, A, D] after the insert. Values out of range go to the nearest end.
    const int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (from < 0 || from == to) return;
    std::unique_ptr<GameObject> owned = std::move(sib[static_cast<size_t>(from)]);
    sib.erase(sib.begin() + from);
    sib.insert(sib.begin() + to, std::move(owned));
}

void Transform::setAsLastSibling()
{
    setSiblingIndex(static_cast<int>(gameObject().siblings().size()) - 1);
}

} // namespace pm
