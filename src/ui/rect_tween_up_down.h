// Bobs a UI element up and down about the position it had on its first frame.
#pragma once

#include "platform/ui/rect_transform.h"

class RectTweenUpDown : public pm::Behaviour<RectTweenUpDown>
{
public:
    pm::Ref<pm::RectTransform> m_RectTransform;
    pm::Vec2 m_NormalPos;  // the rest position, taken on the first frame
    float m_amplitude = 1; // radians of the sine per second
    float m_magnitude = 0; // canvas units of the swing
    bool m_isInit = false;

    const char* typeName() const override { return "RectTweenUpDown"; }

protected:
    void start() override;
    void onEnable() override;
    void update() override { apply(); }

private:
    float getSin() const;
    void apply();
};
