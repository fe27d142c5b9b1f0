// Layout on demand: bring a subtree's layouts up to date now, instead of at the next frame
// or hit test (after building a list, before reading its rows' positions).
#pragma once

namespace pm {

class RectTransform;

class LayoutRebuilder
{
public:
    // Lays out every active layout group and size fitter in `root`'s subtree, then settles
    // whatever that changed elsewhere.
    static void forceRebuild(RectTransform& root);
    // Marks the layouts on `rect` and on its parent dirty, for the next check.
    static void markLayoutForRebuild(RectTransform& rect);
};

} // namespace pm
