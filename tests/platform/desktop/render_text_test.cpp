// Labels as the renderer draws them: colour runs in their colours, alignment in the box,
// wrapping, truncation and best fit, shadows, and a label rasterised only when it changes.
#include <gtest/gtest.h>

#include "platform/backend/sdl/font_locator.h"
#include "platform/backend/sdl/text_renderer.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"
#include "render_offscreen.h"

namespace pm {
namespace {

using namespace pm::test;

// Draws one label at a time through an engine and the software renderer, and judges the result by
// the box around pixels close to a given colour. Label sets up the engine, a canvas of one unit
// per pixel and a Text; a test adjusts the text, calls draw, then reads ink, which sees what the
// last draw left in the picture. The cache test keeps one label across several draws and watches
// the renderer's counters instead. The font test needs no scene and asks the font lookup directly.
constexpr Vec2 kScreen{400, 120};

// Glyph cores are solid; their edges blend into the background.
constexpr int kInk = 60;

struct Label
{
    Engine engine{std::make_unique<HeadlessBackend>(kScreen)};
    // This refers to a component created inside engine, so engine has to stay declared above it.
    Canvas& canvas = pixelCanvas(engine);
    Offscreen picture{kScreen};
    Text* text = nullptr;

    explicit Label(const std::string& content, Rect box = {0, 0, 400, 120}, int size = 40)
    {
        text = &rectAt(engine, "Label", canvas.transform(), box).gameObject().addComponent<Text>();
        text->setText(content);
        text->setFontSize(size);
        text->setColor(Color::white());
        text->setAlignment(TextAnchor::MiddleLeft);
        // Text stays on one line unless a test asks for wrapping, so measured widths are those of
        // the unbroken line.
        text->setHorizontalOverflow(HorizontalWrapMode::Overflow);
    }
    void draw()
    {
        engine.runFrames(1);
        picture.draw(engine);
    }
    // For white, a tolerance of 60 takes pixels whose channels are all at least 195, so darker
    // blended edges fall outside the box.
    SDL_Rect ink(Color c = Color::white()) const { return picture.bounds(c, {}, kInk); }
    // The box in picture pixels (y down).
    static SDL_Rect pixels(Rect box)
    {
        // The top row is the screen height less the box's upper edge: a box at y 10 and 40 high
        // ends at 50, so it starts at row 120 - 50 = 70.
        return {static_cast<int>(box.x), static_cast<int>(kScreen.y - box.yMax()),
                static_cast<int>(box.width), static_cast<int>(box.height)};
    }
};

TEST(LabelFonts, TheGameFaceIsFoundByFontconfig)
{
    const FontMatch regular = locateFont("DejaVu Sans");
    const FontMatch bold = locateFont("DejaVu Sans:bold");
    EXPECT_EQ(regular.family, "DejaVu Sans") << "install fonts-dejavu-core";
    EXPECT_FALSE(regular.bold);
    EXPECT_TRUE(bold.bold);
    // Different files show that bold is a face of its own and not the regular one returned again.
    EXPECT_NE(regular.file, bold.file);
}

TEST(LabelDrawing, ColourRunsAppearInTheirColoursAndTheRestInTheLabels)
{
    Label l("<color=#ff0000>RED</color> and BLUE");
    l.text->setColor(kBlue);
    l.draw();
    const SDL_Rect red = l.ink(kRed), blue = l.ink(kBlue);
    ASSERT_GT(red.w, 0) << "the run in its tag's colour";
    ASSERT_GT(blue.w, 0) << "the rest in the label's colour";
    EXPECT_LE(red.x + red.w, blue.x) << "the red run comes first";
    EXPECT_GT(l.picture.count(kRed, {}, kInk), 100);
}

TEST(LabelDrawing, StyleRunsChangeTheGlyphs)
{
    // Returns the whole ink box despite its name, because the size check needs heights as well.
    // Each string gets a fresh label, so no style carries over.
    auto width = [](const std::string& s) {
        Label l(s);
        l.draw();
        return l.ink();
    };
    const SDL_Rect plain = width("WWWW"), bold = width("<b>WWWW</b>"), big = width("<size=80>WWWW</size>");
    // Upright strokes show the slant: each leans over by a fifth of its height.
    const SDL_Rect upright = width("llll"), italic = width("<i>llll</i>");
    EXPECT_GT(bold.w, plain.w) << "bold is wider";
    // A lean of a fifth adds about 8 pixels to strokes 40 high; asking for more than an eighth, 5
    // pixels, leaves room for rounding and soft edges.
    EXPECT_GT(italic.w, upright.w + upright.h / 8) << "italic leans";
    // The run's size of 80 is twice the default 40, so a factor of one and a half leaves a margin
    // for rounding.
    EXPECT_GT(big.h, plain.h * 3 / 2) << "a size run is taller";
    EXPECT_GT(big.w, plain.w * 3 / 2);
}

TEST(LabelDrawing, LinesSitInTheBoxAsTheAlignmentSays)
{
    const Rect box{50, 10, 300, 100};
    const SDL_Rect b = Label::pixels(box);
    for (int a = 0; a < 9; ++a)
    {
        // The cast relies on the nine anchors being numbered 0 to 8 without gaps.
        const auto anchor = static_cast<TextAnchor>(a);
        Label l("Hig\nHig", box, 30);
        l.text->setAlignment(anchor);
        l.draw();
        const SDL_Rect ink = l.ink();
        ASSERT_GT(ink.w, 0) << a;
        const Vec2 f = alignmentFraction(anchor);
        // The free space left and right of the ink is shared as the alignment says, within a
        // few pixels of side bearing; above and below the font's leading adds a little more.
        const float left = static_cast<float>(ink.x - b.x),
                    right = static_cast<float>(b.x + b.w - ink.x - ink.w);
        const float above = static_cast<float>(ink.y - b.y),
                    below = static_cast<float>(b.y + b.h - ink.y - ink.h);
        // With 200 pixels free across, a fraction of 0 wants the left gap near 0, 0.5 near 100 and
        // 1 near 200. The vertical fraction likewise counts from the top.
        EXPECT_NEAR(left, (left + right) * f.x, 6) << "anchor " << a;
        EXPECT_NEAR(above, (above + below) * f.y, 12) << "anchor " << a;
        EXPECT_GT(ink.h, 50) << "two lines, anchor " << a;
    }
}

TEST(LabelDrawing, WrapKeepsLinesInsideTheWidthAndOverflowDoesNot)
{
    const Rect box{10, 0, 150, 120};
    Label wrapped("one two three four", box, 24);
    wrapped.text->setHorizontalOverflow(HorizontalWrapMode::Wrap);
    wrapped.draw();
    Label overflowing("one two three four", box, 24);
    overflowing.draw();

    const SDL_Rect w = wrapped.ink(), o = overflowing.ink();
    EXPECT_LE(w.x + w.w, 10 + 150) << "wrapped lines fit the box";
    EXPECT_GT(w.h, o.h * 3 / 2) << "more than one line";
    // This also proves the text is too long for the box, without which the wrapping checks above
    // would say little.
    EXPECT_GT(o.x + o.w, 10 + 150) << "one long line past the box";
}

TEST(LabelDrawing, TruncationCutsLinesPastTheBox)
{
    // At size 30 the box, 40 units high, has room for one line but not for two.
    Label cut("A\nB\nC", {0, 40, 400, 40}, 30);
    cut.text->setVerticalOverflow(VerticalWrapMode::Truncate);
    cut.draw();
    Label all("A\nB\nC", {0, 40, 400, 40}, 30);
    all.text->setVerticalOverflow(VerticalWrapMode::Overflow);
    all.draw();
    EXPECT_LT(cut.ink().h, 40) << "one line only";
    EXPECT_GT(all.ink().h, 70) << "all three lines";
}

TEST(LabelDrawing, BestFitShrinksTheTextToTheBox)
{
    const Rect small{20, 40, 150, 40};
    Label fitted("BONUS TIME!", small, 80);
    fitted.text->setResizeTextForBestFit(true);
    fitted.text->setResizeTextSizes(10, 80);
    fitted.draw();
    const SDL_Rect ink = fitted.ink(), box = Label::pixels(small);
    EXPECT_GE(ink.x, box.x);
    EXPECT_LE(ink.x + ink.w, box.x + box.w);
    EXPECT_GE(ink.y, box.y);
    EXPECT_LE(ink.y + ink.h, box.y + box.h);
    // In whole numbers 150 * 3 / 4 is 112, so together with the edge checks the ink must be 113 to
    // 150 pixels wide.
    EXPECT_GT(ink.w, box.w * 3 / 4) << "as large as fits, not the smallest size";

    Label wide("BONUS TIME!", {20, 20, 360, 80}, 80);
    wide.text->setResizeTextForBestFit(true);
    wide.text->setResizeTextSizes(10, 80);
    wide.draw();
    EXPECT_GT(wide.ink().h, ink.h) << "a larger box takes a larger size";
}

TEST(LabelDrawing, AShadowIsTheTextAgainAtItsOffset)
{
    Label l("SHADOW", {0, 0, 400, 120}, 40);
    l.text->setColor(kYellow);
    auto& shadow = l.text->gameObject().addComponent<Shadow>();
    shadow.setEffectColor(kRed);
    // Canvas y points up, so -6 moves the shadow down, which is +6 in picture rows.
    shadow.setEffectDistance({6, -6});
    l.draw();
    const SDL_Rect text = l.ink(kYellow), under = l.ink(kRed);
    ASSERT_GT(text.w, 0);
    ASSERT_GT(under.w, 0);
    // Right and bottom edges are compared because the offset pushes the shadow out past the text
    // there, while its left and top parts can be hidden beneath the glyphs.
    EXPECT_NEAR(under.x + under.w - (text.x + text.w), 6, 1) << "right by 6";
    EXPECT_NEAR(under.y + under.h - (text.y + text.h), 6, 1) << "down by 6";
}

TEST(LabelCache, ALabelIsRasterisedOnlyWhenItChanges)
{
    Label l("123 likes");
    auto renders = [&] { return l.picture.scene().text().renders(); };
    l.draw();
    // Later checks count from this baseline, so they hold however many pictures the first draw
    // needed.
    const uint64_t first = renders();
    EXPECT_GE(first, 1u);
    l.draw();
    l.draw();
    EXPECT_EQ(renders(), first) << "steady frames draw the kept picture";

    l.text->setColor(Color::white().withAlpha(0.5f));
    l.text->transform().setLocalScale({1.3f, 1.3f, 1});
    l.draw();
    EXPECT_EQ(renders(), first) << "a fade or a scale tween reuses the picture";
    // Half white over black is about 128 a channel, well below the 225 needed to count as white at
    // this tolerance.
    EXPECT_EQ(l.picture.count(Color::white(), {}, 30), 0) << "faded: no full white left";
    EXPECT_GT(l.picture.count({0.5f, 0.5f, 0.5f}, {}, 30), 50) << "half white over black";

    l.text->setText("124 likes");
    l.draw();
    EXPECT_EQ(renders(), first + 1) << "new text, one new picture";
    // Unlike the fade above, this changes the red, green and blue values, so the kept picture
    // cannot be reused.
    l.text->setColor(kRed);
    l.draw();
    EXPECT_EQ(renders(), first + 2) << "a new colour is in the glyphs";

    EXPECT_EQ(l.picture.scene().text().size(), 1u);
    l.engine.destroy(l.text->gameObject());
    // The cache is checked after another frame and draw, not straight after the destroy call.
    l.draw();
    EXPECT_EQ(l.picture.scene().text().size(), 0u) << "a destroyed label's picture is freed";
}

} // namespace
} // namespace pm
