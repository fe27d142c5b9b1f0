// The first-run welcome screen: a card that slides down onto the screen and pages through
// the tutorial frames, one page dot per frame and one button ("Next", "Done" on the last).
// "Done" stores "TutorialDone" and hides the screen for good.
#pragma once

#include <vector>

#include "platform/render2d/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/tutorial_frame_struct.h"

class WelcomeScreenObj : public pm::Behaviour<WelcomeScreenObj>
{
public:
    // --- designer data ---
    pm::Ref<pm::CanvasGroup> m_CanvasGroup; // the card: what slides, and what takes the button's touches
    pm::Ref<pm::Image> m_currentFrameImg;   // the frame on show
    pm::Ref<pm::Image> m_nextFrameImg;      // the incoming frame during a page change
    pm::Ref<pm::Text> m_buttonTxt;
    pm::Ref<pm::Text> m_tutorialTxt;
    pm::Color m_selectedPageDotColor{1, 1, 1, 1};
    pm::Ref<pm::GameObject> m_referencePageDot; // one page dot's original, kept hidden
    pm::Ref<pm::RectTransform> m_PageDotsRect;  // the row the dots are made in
    std::vector<tutorialFrameStruct> m_TutorialFrames;
    std::vector<pm::SpritePtr> m_frameSprites; // each frame's picture (its m_frame), in frame order

    // Makes the page dots on the first call, turns the tutorial's raycaster on and starts
    // "TutorialSequence" (afresh, when it was already running).
    void initiateTutorial();
    // The card's button; index 0 registers one press until the sequence has taken it.
    void ButtonCallback(int index);
    void refreshButtonText();
    void RefreshTutorialCurrentImage();
    void litCurrentPageDot();
    // Interactable and blocking touches, switched together.
    void setCanvasGroupEnabled(bool on);

    int currentFrameIndex() const { return m_currentFrameIndex; }
    const std::vector<pm::Ref<pm::Image>>& pageDots() const { return m_pageDots; }

    const char* typeName() const override { return "WelcomeScreenObj"; }

private:
    pm::Sequence TutorialSequence();
    void colourDot(int index, pm::Color colour);
    void setTutorialRaycaster(bool on);

    pm::Ref<pm::Transform> m_bodyRectTransform; // the card's transform, taken on first use
    std::vector<pm::Ref<pm::Image>> m_pageDots; // one per frame, in frame order
    int m_currentFrameIndex = 0;
    bool m_buttonClicked = false;
    bool m_isInit = false;
};
