// The text audit: each stretch of text read against what is drawn behind it (a panel under
// one label, a panel drawn over another), its size in pixels, mapped inks, and the
// contrast formula against known values.
#include <gtest/gtest.h>

#include "platform/backend/sdl/text_audit.h"
#include "platform/ui/text.h"
#include "render_offscreen.h"

namespace pm {
namespace {

using namespace pm::test;

// Builds small scenes of panels and labels on a headless backend, runs a frame, and checks what
// auditText() reports for each stretch of text. The audit fills a list of readings, which the
// tests search by label name or take in order. After a change to the scene another frame is run
// before the next audit. The backend and the audit are given the same screen size.
constexpr Vec2 kScreen{300, 200};

Text& labelAt(Engine& e, const std::string& name, Transform& parent, Rect box, const std::string& content,
              Color colour)
{
    auto& t = rectAt(e, name, parent, box).gameObject().addComponent<Text>();
    t.setText(content);
    t.setFontSize(20);
    t.setColor(colour);
    t.setAlignment(TextAnchor::MiddleCenter);
    return t;
}

// nth counts down only on labels whose name matches, since && stops at a different name: with nth
// 1 the first match lowers it to 0 and the second is returned. Gives null when there are too few
// matches. The result points into the list, so it must not be used once the list is filled again.
const TextReading* readingOf(const std::vector<TextReading>& all, const std::string& name, size_t nth = 0)
{
    for (const TextReading& r : all)
        if (r.label->gameObject().name() == name && nth-- == 0) return &r;
    return nullptr;
}

TEST(TextAudit, TheContrastRatioIsTheOneOfTheAccessibilityGuidelines)
{
    // The lighter colour goes on top in the ratio, (1 + 0.05) / (0 + 0.05) = 21, so swapping the
    // two colours changes nothing.
    EXPECT_NEAR(contrastRatio(Color::white(), Color::black()), 21.0f, 0.01f);
    EXPECT_NEAR(contrastRatio(Color::black(), Color::white()), 21.0f, 0.01f);
    EXPECT_NEAR(contrastRatio({0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}), 1.0f, 0.001f);
    // #767676 on white is the well-known 4.54:1.
    EXPECT_NEAR(contrastRatio({0x76 / 255.0f, 0x76 / 255.0f, 0x76 / 255.0f}, Color::white()), 4.54f, 0.01f);
}

TEST(TextAudit, EachLabelIsReadAgainstWhatIsDrawnBehindItAndOnlyThat)
{
    Engine e{std::make_unique<HeadlessBackend>(kScreen)};
    Canvas& canvas = pixelCanvas(e);
    panelAt(e, "Paper", canvas.transform(), {0, 0, 300, 200}, Color::white());
    // Drawn after the paper, this covers y from 100 to 200. OnDark and Over, at 120 to 180, lie
    // wholly on it, and Pale, at 20 to 80, wholly on the white.
    panelAt(e, "Dark", canvas.transform(), {0, 100, 300, 100}, Color::black());
    labelAt(e, "OnDark", canvas.transform(), {0, 120, 300, 60}, "white on black", Color::white());
    labelAt(e, "Pale", canvas.transform(), {0, 20, 300, 60}, "grey on white", {0.8f, 0.8f, 0.8f});
    // The labels are not drawn for the audit: text over text is read against the panel.
    labelAt(e, "Over", canvas.transform(), {0, 120, 300, 60}, "black on black", Color::black());
    // Drawn after the pale label and over it: the pale one is covered.
    Image& dim = panelAt(e, "Dim", canvas.transform(), {0, 0, 300, 100}, {0, 0, 0, 0.5f});
    e.runFrames(1);

    std::vector<TextReading> seen;
    ASSERT_TRUE(auditText(e, kScreen, seen));
    const TextReading* onDark = readingOf(seen, "OnDark");
    const TextReading* pale = readingOf(seen, "Pale");
    const TextReading* over = readingOf(seen, "Over");
    ASSERT_TRUE(onDark && pale && over);
    EXPECT_NEAR(onDark->contrast, 21.0f, 0.1f);
    EXPECT_EQ(onDark->pixels, 20);
    EXPECT_FLOAT_EQ(onDark->covered, 0);
    EXPECT_NEAR(over->contrast, 1.0f, 0.01f);
    // Still measured against the white paper: a panel in front of the text counts towards covered
    // and leaves the contrast alone.
    EXPECT_NEAR(pale->contrast, contrastRatio({0.8f, 0.8f, 0.8f}, Color::white()), 0.05f);
    EXPECT_GT(pale->covered, 0.9f) << "the dim panel is drawn over it";

    dim.setEnabled(false);
    e.runFrames(1);
    // This refills seen, so the label is looked up again below and the earlier pointers are left
    // alone.
    ASSERT_TRUE(auditText(e, kScreen, seen));
    ASSERT_TRUE(readingOf(seen, "Pale"));
    EXPECT_FLOAT_EQ(readingOf(seen, "Pale")->covered, 0);
}

TEST(TextAudit, ColourRunsAreReadApartAndMappedInksAsDrawn)
{
    Engine e{std::make_unique<HeadlessBackend>(kScreen)};
    Canvas& canvas = pixelCanvas(e);
    panelAt(e, "Paper", canvas.transform(), {0, 0, 300, 200}, Color::white());
    // The colour tag splits one label into two readings in text order: "ink " in the label's
    // black, then "pale" in #cccccc, which on white comes to about 1.6.
    Text& t = labelAt(e, "Runs", canvas.transform(), {0, 70, 300, 60}, "ink <color=#cccccc>pale</color>",
                      Color::black());
    t.setFontStyle(FontStyle::Bold);
    e.runFrames(1);
    std::vector<TextReading> seen;
    ASSERT_TRUE(auditText(e, kScreen, seen));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].contrast, 21.0f, 0.1f);
    EXPECT_TRUE(seen[0].bold);
    EXPECT_LT(seen[1].contrast, 2.0f) << "the pale run";

    // The first colour is the markup's #cccccc and the second the ink drawn in its place. 0.2 grey
    // on white gives about 12.6, well over the 10 asked for below.
    t.mapInk({0xcc / 255.0f, 0xcc / 255.0f, 0xcc / 255.0f}, {0.2f, 0.2f, 0.2f});
    EXPECT_EQ(t.text(), "ink <color=#cccccc>pale</color>") << "the markup is kept";
    e.runFrames(1);
    ASSERT_TRUE(auditText(e, kScreen, seen));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[1].contrast, 10.0f) << "drawn in its mapped ink";
}

} // namespace
} // namespace pm
