// Rich-text tags on labels: colour, style and size runs, malformed tags shown as typed,
// line breaks, and parsing only when the text changes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "platform/scene/engine.h"
#include "platform/ui/text.h"

namespace pm {
namespace {

// Expects components from 0 to 1, which give two digits each.
std::string hex(Color c)
{
    // Rounds to the nearest step, so that a byte divided by 255 comes back as the same byte;
    // cutting off the fraction could print 7f for 80.
    auto b = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    char buf[10];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

// "[text #rrggbbaa b i s40]" per run, lines joined by " / ".
std::string describe(const RichText& t)
{
    std::string s;
    for (size_t l = 0; l < t.lines().size(); ++l)
    {
        if (l) s += " / ";
        const TextLine& line = t.lines()[l];
        // A line holds no text of its own, just a range in the run list that all lines share. An
        // empty line has no runs and adds nothing, so a text ending in a line break is described
        // with a trailing " / ".
        for (uint32_t r = line.firstRun; r < line.firstRun + line.runCount; ++r)
        {
            const TextRun& run = t.runs()[r];
            s += "[" + std::string(t.runText(run));
            if (run.hasColor) s += " #" + hex(run.color);
            if (run.bold) s += " b";
            if (run.italic) s += " i";
            // A size of 0 means that no size tag applies to the run, so it is left out.
            if (run.size) s += " s" + std::to_string(run.size);
            s += "]";
        }
    }
    return s;
}

// A source string with the rich flag, and the description its parsed form must have.
struct TagCase
{
    const char* name;
    const char* source;
    bool rich;
    const char* expected;
};

class RichTextTags : public ::testing::TestWithParam<TagCase>
{};

// The description covers text, styles and line splits at once, so a difference in any of them
// fails the case.
TEST_P(RichTextTags, ParsesIntoStyledRunsPerLine)
{
    RichText t;
    t.parse(GetParam().source, GetParam().rich);
    EXPECT_EQ(describe(t), GetParam().expected) << "source: " << GetParam().source;
}

// A tag takes effect when its name is known, its value is readable and it has a matching close;
// otherwise its characters stay in the text. In Crossing, </b> closes the bold run over the open
// <i>, which remains as bold text, and the later </i> has nothing to close. Text on both sides of
// an empty pair joins into one run, and six-digit colours get alpha ff. A style that crosses a
// line break gives one run on each line, and lines are split even with rich text off.
const TagCase kTagCases[] = {
    {"Plain", "Tap the egg", true, "[Tap the egg]"},
    {"Empty", "", true, ""},
    {"OneColour", "a<color=#abb6c7>b</color>c", true, "[a][b #abb6c7ff][c]"},
    {"EightDigitColour", "<color=#ff000080>half</color>", true, "[half #ff000080]"},
    {"UpperCaseHexAndTag", "<COLOR=#FFAA00>x</Color>", true, "[x #ffaa00ff]"},
    {"QuotedValue", "<color=\"#00ff00\">x</color>", true, "[x #00ff00ff]"},
    {"NamedColour", "<color=red>x</color>", true, "[x #ff0000ff]"},
    {"NestedInnerWinsThenOuterReturns", "<color=#ff0000>a<color=#00ff00>b</color>c</color>", true,
     "[a #ff0000ff][b #00ff00ff][c #ff0000ff]"},
    {"Adjacent", "<color=#ff0000>a</color><color=#0000ff>b</color>", true, "[a #ff0000ff][b #0000ffff]"},
    {"EmptyPairLeavesNothing", "a<color=#ff0000></color>b", true, "[ab]"},
    {"BadHex", "<color=#ggbb00>x</color>", true, "[<color=#ggbb00>x</color>]"},
    {"FiveDigits", "<color=#abcde>x</color>", true, "[<color=#abcde>x</color>]"},
    {"NoValue", "<color>x</color>", true, "[<color>x</color>]"},
    {"UnknownName", "<colour=#ff0000>x</colour>", true, "[<colour=#ff0000>x</colour>]"},
    {"Unclosed", "<color=#ff0000>x", true, "[<color=#ff0000>x]"},
    {"StrayClose", "x</color>y", true, "[x</color>y]"},
    {"UnknownTag", "<quad=1>x</quad>", true, "[<quad=1>x</quad>]"},
    {"InnerUnclosedOuterClosed", "<color=#ff0000><b>x</color>", true, "[<b>x #ff0000ff]"},
    {"Crossing", "<b>x<i>y</b>z</i>", true, "[x<i>y b][z</i>]"},
    {"BoldItalicSize", "<b>a<i>b</i></b><size=40>c</size>", true, "[a b][b b i][c s40]"},
    {"BadSize", "<size=big>x</size>", true, "[<size=big>x</size>]"},
    {"StyleOnTag", "<b=1>x</b>", true, "[<b=1>x</b>]"},
    {"LessThanSigns", "1 < 2 > 0 <", true, "[1 < 2 > 0 <]"},
    {"LineBreaks", "a\nb<color=#ff0000>c\nd</color>\n", true, "[a] / [b][c #ff0000ff] / [d #ff0000ff] / "},
    {"WindowsLineBreak", "a\r\nb", true, "[a] / [b]"},
    {"RichTextOff", "<b>x</b>\ny", false, "[<b>x</b>] / [y]"},
};

INSTANTIATE_TEST_SUITE_P(Labels, RichTextTags, ::testing::ValuesIn(kTagCases),
                         [](const ::testing::TestParamInfo<TagCase>& c) {
                             return std::string(c.param.name);
                         });

TEST(RichText, ReparsingReusesNothingStale)
{
    RichText t;
    // Leaves two lines and two coloured runs behind, which the second parse into the same object
    // must clear.
    t.parse("<color=#ff0000>a\nb</color>", true);
    t.parse("plain", true);
    EXPECT_EQ(describe(t), "[plain]");
    EXPECT_EQ(t.plain(), "plain");
}

TEST(TextLabel, ParsesOnlyWhenTheTextOrRichFlagChanges)
{
    Engine engine;
    Text& label = engine.createObject("Label").addComponent<Text>();
    label.setText("<b>Score</b> 10");
    EXPECT_EQ(describe(label.richText()), "[Score b][ 10]");
    (void)label.richText();
    // The label was asked for its rich text twice after one change, so the second call must have
    // used the stored result.
    EXPECT_EQ(label.parseCount(), 1u);

    // The baseline for telling whether the layout could have changed: it must hold through the
    // same text and a new colour, and move when the rich flag changes.
    const uint64_t revision = label.revision();
    label.setText("<b>Score</b> 10"); // same text
    label.setColor({1, 0, 0, 1});     // colour does not change the layout
    (void)label.richText();
    EXPECT_EQ(label.parseCount(), 1u);
    EXPECT_EQ(label.revision(), revision);

    label.setSupportRichText(false);
    // The text is the same, but with the flag off the tags are ordinary characters, so the stored
    // result cannot be used again.
    EXPECT_EQ(describe(label.richText()), "[<b>Score</b> 10]");
    EXPECT_EQ(label.parseCount(), 2u);
    EXPECT_NE(label.revision(), revision);

    label.setText("11");
    EXPECT_EQ(describe(label.richText()), "[11]");
    EXPECT_EQ(label.parseCount(), 3u);
}

TEST(TextLabel, TaggedRunsFadeWithTheLabelAlpha)
{
    Engine engine;
    Text& label = engine.createObject("Label").addComponent<Text>();
    // The tag's alpha of 80 is 128 / 255, so x has a colour and transparency of its own while y
    // has none.
    label.setText("<color=#ff000080>x</color>y");
    label.setTweenColor({0, 0, 1, 0.5f});
    const auto& runs = label.richText().runs();
    // Stops the test if the split is wrong, since both runs are indexed below.
    ASSERT_EQ(runs.size(), 2u);
    // A tagged run keeps its own red but multiplies its alpha by the label's, about 0.502 x 0.5 =
    // 0.251, so the whole label fades together. The untagged run takes the label's colour as it
    // is.
    EXPECT_EQ(label.runColor(runs[0]), Color(1, 0, 0, (128.0f / 255.0f) * 0.5f));
    EXPECT_EQ(label.runColor(runs[1]), Color(0, 0, 1, 0.5f));
    EXPECT_EQ(label.color(), Color(0, 0, 1, 0.5f));
}

} // namespace
} // namespace pm
