// While its object is shown, another canvas is switched off: it draws nothing and takes no
// touches, but everything on it keeps running. A full-screen mode (the minigame) uses it to
// take the screen over from the canvas it covers.
#pragma once

#include "platform/ui/canvas.h"

class CanvasHiddenWhileShown : public pm::Behaviour<CanvasHiddenWhileShown>
{
public:
    pm::Ref<pm::Canvas> m_coveredCanvas;

    const char* typeName() const override { return "CanvasHiddenWhileShown"; }

protected:
    void onEnable() override { setCovered(true); }
    void onDisable() override { setCovered(false); }

private:
    void setCovered(bool covered)
    {
        if (pm::Canvas* canvas = m_coveredCanvas.get()) canvas->setEnabled(!covered);
    }
};
