// The driver's script language: what parses, and the line and message of what does not.
#include <gtest/gtest.h>

#include "app/driver/script.h"

namespace pm::driver {
namespace {

// Every command here sits on a numbered line among comments and blanks, so the test also pins down
// what gets counted: 17 script lines less one comment line and one blank line leave 15 commands,
// indexed in script order.
TEST(DriverScript, ParsesEveryCommand)
{
    // The last line ends without a newline, so quit is read only if the parser also takes an
    // unterminated final line.
    const ParseResult r = parseScript("# a comment\n"
                                      "frames 120\n"
                                      "wait 1.5   # trailing comment\n"
                                      "\n"
                                      "tap 540 960\n"
                                      "touches 10 20 30.5 40\n"
                                      "tap-object Canvas/Post/Egg\n"
                                      "press ShopButton\n"
                                      "key escape\n"
                                      "key p\n"
                                      "pause on\n"
                                      "focus off\n"
                                      "get Canvas/TopBar/CoinsText\n"
                                      "prefs\n"
                                      "dump\n"
                                      "restart\n"
                                      "quit");
    // The streamed message is evaluated only when the assertion fails, which is when r.error holds
    // a value, so the dereference never touches an empty error.
    ASSERT_FALSE(r.error) << r.error->message;
    const auto& c = r.script.commands;
    // Fatal on a wrong count, because the indexing below would otherwise run past the end.
    ASSERT_EQ(c.size(), 15u);
    EXPECT_EQ(c[0].op, Op::Frames);
    EXPECT_EQ(c[0].count, 120);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_DOUBLE_EQ(c[1].seconds, 1.5);
    EXPECT_EQ(c[2].points, (std::vector<float>{540, 960}));
    EXPECT_EQ(c[2].line, 5);
    EXPECT_EQ(c[3].points, (std::vector<float>{10, 20, 30.5f, 40}));
    EXPECT_EQ(c[4].text, "Canvas/Post/Egg");
    EXPECT_EQ(c[5].op, Op::Press);
    EXPECT_EQ(c[6].text, "escape");
    // c[8] is "pause on" and c[9] is "focus off"; both commands keep their on or off in the same
    // flag.
    EXPECT_TRUE(c[8].flag);
    EXPECT_FALSE(c[9].flag);
    EXPECT_EQ(c[14].op, Op::Quit);
}

// Commands share the general fields of one command type. The wheel line shows how: of its three
// numbers, 540 and 900 land in points and the signed notch count -2.5 lands in seconds.
TEST(DriverScript, InstallAndGestureCommandsCarryTheirArguments)
{
    const ParseResult r = parseScript("install com.maker.kite\n"
                                      "uninstall com.maker.kite\n"
                                      "drag 540 1500 540 900\n"
                                      "wheel 540 900 -2.5\n");
    ASSERT_FALSE(r.error) << r.error->message;
    const auto& c = r.script.commands;
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].op, Op::Install);
    EXPECT_EQ(c[0].text, "com.maker.kite");
    EXPECT_EQ(c[1].op, Op::Uninstall);
    EXPECT_EQ(c[2].points, (std::vector<float>{540, 1500, 540, 900}));
    EXPECT_EQ(c[3].points, (std::vector<float>{540, 900}));
    EXPECT_DOUBLE_EQ(c[3].seconds, -2.5);
}

TEST(DriverScript, BadLinesNameTheirLineAndWhatIsWrong)
{
    struct Case
    {
        const char* script;
        int line;
        const char* message;
    };
    // Byte positions in the UTF-8 cases start at 1 and count within the line, not the script: "get
    // Canvas/" is 11 bytes, so the bad byte after it is 12, even with "frames 1" on the line
    // before. The other two cases are a two-byte sequence cut short and an encoded surrogate,
    // which UTF-8 forbids. The literal is split before "Egg" because a hex escape takes in every
    // hex digit that follows, and E is one.
    const Case cases[] = {
        {"jump 3", 1, "unknown command 'jump'"},
        {"frames\n", 1, "frames takes a frame count, got 0 arguments"},
        {"frames 10\nframes -1", 2, "frames: '-1' is not a frame count"},
        {"frames 1.5", 1, "frames: '1.5' is not a frame count"},
        {"wait soon", 1, "wait: 'soon' is not a number of seconds"},
        {"wait nan", 1, "wait: 'nan' is not a number of seconds"},
        {"tap 10", 1, "tap takes X Y, got 1 argument"},
        {"tap 10 y", 1, "tap: Y 'y' is not a number of pixels"},
        {"touches 1 2 3", 1, "touches takes pairs X1 Y1 X2 Y2 ..., got 3 numbers"},
        {"key space", 1, "key takes escape or p, got 'space'"},
        {"pause maybe", 1, "pause takes on or off, got 'maybe'"},
        {"get", 1, "get takes an object path, got 0 arguments"},
        {"dump now", 1, "dump takes no arguments, got 1 argument"},
        {"video watched", 1, "video takes finished, skipped, failed or unready, got 'watched'"},
        {"signin yes", 1, "signin takes ok or fail, got 'yes'"},
        {"posted scores", 1, "posted takes no arguments, got 1 argument"},
        {"\n\n# fine\nFRAMES 1", 4, "unknown command 'FRAMES'"},
        {"install ../bin/sh", 1, "install: '../bin/sh' is not an application id such as com.maker.game"},
        {"drag 1 2 3", 1, "drag takes X1 Y1 X2 Y2, got 3 arguments"},
        {"wheel 540 900 lots", 1, "wheel: 'lots' is not a number of notches from -100 to 100"},
        {"frames 1\nget Canvas/\xff\xfe"
         "Egg",
         2, "not UTF-8 text (byte 12)"},
        {"get Canvas/\xc3", 1, "not UTF-8 text (byte 12)"},
        {"get \xed\xa0\x80", 1, "not UTF-8 text (byte 5)"},
    };
    for (const Case& c : cases)
    {
        const ParseResult r = parseScript(c.script);
        // Fatal, since the next checks dereference the error; the script is printed to tell which
        // row failed.
        ASSERT_TRUE(r.error) << c.script;
        EXPECT_EQ(r.error->line, c.line) << c.script;
        // A substring search, so a row can leave out wording that the parser puts around the part
        // being checked.
        EXPECT_NE(r.error->message.find(c.message), std::string::npos)
            << c.script << " gave: " << r.error->message;
    }
}

// First the accepted forms of network, answer and services, then their rejections. An answer line
// is a URL followed by a status, hang or none; a status may be followed by a delay and a body.
TEST(DriverScript, ServiceCommandsSteerTheFakes)
{
    // The body text runs to the end of the line but not as written: the spaces before it and the
    // trailing comment with its spaces are dropped, while the double space inside it must survive.
    const ParseResult r =
        parseScript("network off\n"
                    "network carrier\n"
                    "answer https://game.test/probe 200 after 0.5 body  <p>two  spaces</p>  # note\n"
                    "answer http://cdn.test/* 404\n"
                    "answer https://game.test/hang hang\n"
                    "answer https://game.test/probe none\n"
                    "services\n");
    ASSERT_FALSE(r.error) << r.error->message;
    const auto& c = r.script.commands;
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0].op, Op::Network);
    EXPECT_EQ(c[0].text, "off");
    EXPECT_EQ(c[1].text, "carrier");
    EXPECT_EQ(c[2].op, Op::Answer);
    EXPECT_EQ(c[2].answer, AnswerKind::Status);
    EXPECT_EQ(c[2].text, "https://game.test/probe");
    EXPECT_EQ(c[2].count, 200);
    EXPECT_DOUBLE_EQ(c[2].seconds, 0.5);
    EXPECT_EQ(c[2].body, "<p>two  spaces</p>");
    // With neither after nor body given, the delay is 0 and the body is empty, so a bare status is
    // a complete answer.
    EXPECT_EQ(c[3].count, 404);
    EXPECT_EQ(c[3].body, "");
    EXPECT_DOUBLE_EQ(c[3].seconds, 0);
    EXPECT_EQ(c[4].answer, AnswerKind::Hang);
    EXPECT_EQ(c[5].answer, AnswerKind::None);
    EXPECT_EQ(c[6].op, Op::Services);

    // No line number in this table, because each script is a single line; only the wording is
    // compared.
    const struct
    {
        const char* script;
        const char* message;
    } bad[] = {
        {"network", "network takes on, off or carrier, got 0 arguments"},
        {"network wifi", "network takes on, off or carrier, got 'wifi'"},
        {"answer https://game.test", "answer takes URL STATUS"},
        {"answer game.test/x 200", "answer: 'game.test/x' is not an http or https URL"},
        {"answer https://game.test 99", "not an HTTP status from 100 to 599"},
        {"answer https://game.test ok", "'ok' is not an HTTP status"},
        {"answer https://game.test 200 after", "after takes a number of seconds"},
        {"answer https://game.test 200 after -1", "after takes a number of seconds"},
        {"answer https://game.test 200 soon", "expected after SECONDS or body TEXT, got 'soon'"},
        {"answer https://game.test hang 3", "got 3 arguments"},
        {"services all", "services takes no arguments"},
    };
    for (const auto& b : bad)
    {
        const ParseResult e = parseScript(b.script);
        ASSERT_TRUE(e.error) << b.script;
        EXPECT_NE(e.error->message.find(b.message), std::string::npos)
            << b.script << " gave: " << e.error->message;
    }
}

// A script with nothing to run is valid, not an error. The last text holds spaces, a tab and a
// carriage return, so a blank line with a Windows line ending must not be taken for an unknown
// command.
TEST(DriverScript, EmptyAndCommentOnlyScriptsRunNothing)
{
    for (const char* text : {"", "\n\n", "# only a comment", "   \t  \r\n"})
    {
        const ParseResult r = parseScript(text);
        EXPECT_FALSE(r.error) << text;
        EXPECT_TRUE(r.script.commands.empty()) << text;
    }
}

} // namespace
} // namespace pm::driver
