// Position, rotation and scale of a scene object, relative to its parent.
#pragma once

#include "platform/math/quat.h"
#include "platform/scene/component.h"

namespace pm {

class Transform : public Behaviour<Transform>
{
public:
    Vec3 localPosition() const { return m_localPosition; }
    void setLocalPosition(Vec3 p) { m_localPosition = p; }
    Quat localRotation() const { return m_localRotation; }
    void setLocalRotation(Quat q) { m_localRotation = q; }
    Vec3 localScale() const { return m_localScale; }
    void setLocalScale(Vec3 s) { m_localScale = s; }
    Vec3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { m_localRotation = Quat::euler(degrees); }

    // World-space values, through every parent.
    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    Vec3 lossyScale() const;

    // Local point to world space and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    Transform* parent() const;
    // Moves this object under `parent` (nullptr: the scene root). With worldPositionStays the
    // world position, rotation and scale are kept; otherwise the local values are.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* getChild(int index) const;
    // The direct or deeper child at a slash-separated path of names ("Panel/Title").
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling() { setSiblingIndex(0); }

    const char* typeName() const override { return "Transform"; }

private:
    Vec3 m_localPosition;
    Quat m_localRotation;
    Vec3 m_localScale = Vec3::one();
};

} // namespace pm
