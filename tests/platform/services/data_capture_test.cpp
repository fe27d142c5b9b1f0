// The data folder's plain names and file-exists test, and the screen capture writing into it
// at the end of the frame it was asked in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/scene/engine.h"
#include "platform/services/data_folder.h"
#include "platform/services/desktop_services.h"
#include "platform/services/fake_data_folder.h"
#include "platform/services/fake_screen_capture.h"
#include "platform/services/screen_capture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using pm::test::TempDir;

// Checks which names a data folder takes as its own files, and that a screen capture becomes a
// file there only when the frame ends. With installDataServices called first, capture and folder
// work on one directory; without it, the engine gives a recording fake and a folder with an empty
// path. A request is accepted or refused at once, and the writing waits for engine.step().
TEST(DataFolder, OnlyPlainNamesAreFilesOfTheFolder)
{
    struct Case
    {
        const char* name;
        bool plain;
    };
    const Case cases[] = {
        {"shot.png", true},  {"Score 12.png", true}, {".hidden", true},      {"", false},
        {".", false},        {"..", false},          {"../x.png", false},    {"a/b.png", false},
        {"a\\b.png", false}, {"line\nbreak", false}, {"/etc/passwd", false},
    };
    TempDir dir("pm_data_folder");
    std::ofstream(dir.path() / "shot.png") << "x";
    fs::create_directories(dir.path() / "sub");
    pm::LocalDataFolder folder(dir.path());
    for (const Case& c : cases)
    {
        std::string why;
        EXPECT_EQ(pm::isPlainFileName(c.name, &why), c.plain) << c.name;
        // An empty path is how the folder refuses a name, and it must agree with isPlainFileName
        // on each row.
        EXPECT_EQ(folder.fileOf(c.name).empty(), !c.plain) << c.name;
    }
    EXPECT_EQ(folder.fileOf("shot.png"), dir.path() / "shot.png");
    EXPECT_TRUE(folder.fileExists("shot.png"));
    EXPECT_FALSE(folder.fileExists("other.png"));
    EXPECT_FALSE(folder.fileExists("sub")) << "a folder is not a file";
    // This path leads back to the file that exists, so it is refused for its form and not because
    // nothing is there.
    EXPECT_FALSE(folder.fileExists("../" + dir.path().filename().string() + "/shot.png"));

    pm::FakeDataFolder fake;
    fake.addFile("saved.png");
    EXPECT_TRUE(fake.fileExists("saved.png"));
    fake.removeFile("saved.png");
    EXPECT_FALSE(fake.fileExists("saved.png"));
}

TEST(ScreenCapture, TheFileAppearsInTheDataFolderAtTheEndOfTheFrame)
{
    TempDir dir("pm_capture");
    pm::Engine engine;
    pm::installDataServices(engine, dir.path());
    pm::DataFolder& folder = pm::dataFolder(engine);
    EXPECT_EQ(folder.path(), dir.path());

    pm::ScreenCapture& capture = pm::screenCapture(engine);
    EXPECT_TRUE(capture.capture("first.png"));
    EXPECT_FALSE(capture.capture("../escape.png"));
    EXPECT_FALSE(capture.capture("sub/inner.png"));
    EXPECT_FALSE(folder.fileExists("first.png")) << "written when the frame ends, as on a phone";
    engine.step();
    ASSERT_TRUE(folder.fileExists("first.png"));
    std::ifstream png(dir.path() / "first.png", std::ios::binary);
    // Zeroed, so a file that is too short fails the comparison instead of comparing stray bytes.
    char magic[8] = {};
    png.read(magic, 8);
    // A PNG file begins with a byte that is not text; the three letters follow it, hence the
    // offset of 1.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "escape.png"));
    EXPECT_FALSE(fs::exists(dir.path() / "sub"));

    // Asked once, written once: the next frame writes nothing again.
    fs::remove(dir.path() / "first.png");
    engine.step();
    EXPECT_FALSE(folder.fileExists("first.png"));
}

TEST(ScreenCapture, WithNoDataFolderNothingIsWrittenAndTheFakeRecords)
{
    pm::Engine engine;
    // The cast to a reference throws if the engine gives another kind of capture, which fails the
    // test here.
    pm::FakeScreenCapture& fake = dynamic_cast<pm::FakeScreenCapture&>(pm::screenCapture(engine));
    EXPECT_TRUE(fake.capture("a.png"));
    EXPECT_FALSE(fake.capture(".."));
    // The refused name is recorded too, marked as not accepted.
    ASSERT_EQ(fake.asked().size(), 2u);
    EXPECT_TRUE(fake.asked()[0].accepted);
    EXPECT_FALSE(fake.asked()[1].accepted);
    EXPECT_TRUE(pm::dataFolder(engine).path().empty());
    // A frame must also end quietly with a capture accepted and no folder to write to.
    engine.step();
}

} // namespace
