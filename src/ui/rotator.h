// Swings its object between +30 and -30 degrees about z, a second each way, for ever.
#pragma once

#include "platform/scene/component.h"

class Rotator : public pm::Behaviour<Rotator>
{
public:
    static constexpr float kSwing = 30.0f;

    const char* typeName() const override { return "Rotator"; }

protected:
    void start() override { RotateTo(); }

private:
    void RotateTo();
    void RotateFrom();
};
