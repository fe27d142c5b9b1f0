// Sizes its own rectangle to what its content prefers: the layout group on the same object
// (a list growing with its rows), else a LayoutElement's preferred size there.
#pragma once

#include "platform/ui/layout_controller.h"

namespace pm {

enum class FitMode
{
    Unconstrained,
    PreferredSize
};

class ContentSizeFitter : public Behaviour<ContentSizeFitter, LayoutController>
{
public:
    FitMode horizontalFit() const { return m_fit[0]; }
    void setHorizontalFit(FitMode m)
    {
        m_fit[0] = m;
        setDirty();
    }
    FitMode verticalFit() const { return m_fit[1]; }
    void setVerticalFit(FitMode m)
    {
        m_fit[1] = m;
        setDirty();
    }

protected:
    void fingerprint(LayoutFingerprint& fp) override;
    void layOut() override;

private:
    Vec2 wanted();

    FitMode m_fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

} // namespace pm
