// Starts the real program headless in a program folder of its own (offscreen video, dummy audio, a
// temporary per-user folder), lets it run a fixed number of frames, and reads its log.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "image_writer.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Builds an ASCII page descriptor for the cursor atlas. It holds two 16x16 images, Standard0000
// and Click0000, each one part at the origin of page 0, and an info line counting one page and two
// images.
std::string CursorDescriptor()
{
    std::string images;
    for (const char* name : {"Standard0000", "Click0000"})
        images += std::string("<image name=\"") + name + "\" alias=\"\" parts=\"1\" width=\"16\" height=\"16\">"
            + "<part page=\"0\" x=\"0\" y=\"0\" width=\"16\" height=\"16\" offset-x=\"0\" offset-y=\"0\" /></image>\n";
    // The header names UTF-16 while the text is ASCII; Utf16WithBom widens it so the bytes match
    // that header.
    return "<?xml version=\"1.0\" encoding=\"UTF-16\" ?>\n<page-descriptor>\n"
           "<info page-name=\"page\" page-extension=\".png\" page-count=\"1\" image-count=\"2\" />\n"
        + images + "</page-descriptor>\n";
}

// Writes the FF FE mark, then each char as a little-endian UTF-16 unit with a zero high byte. This
// holds only for 7-bit input, which is all the callers pass.
std::vector<std::uint8_t> Utf16WithBom(const std::string& ascii)
{
    std::vector<std::uint8_t> bytes {0xFF, 0xFE};
    for (char c : ascii) {
        bytes.push_back(static_cast<std::uint8_t>(c));
        bytes.push_back(0);
    }
    return bytes;
}

// The ASCII text of a UTF-16LE file with its mark, and back.
std::string AsciiOfUtf16(const std::vector<std::uint8_t>& bytes)
{
    // Starts after the two-byte mark and keeps the low byte of each unit, dropping a lone last
    // byte, so {FF, FE, 41, 00, 42} gives "A".
    std::string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char>(bytes[i]));
    return text;
}

// The text with the value line after "[key]" replaced.
std::string WithValue(std::string text, const std::string& key, const std::string& value)
{
    const std::size_t at = text.find("[" + key + "]\r\n");
    if (at == std::string::npos)
        return text;
    // Skips the two brackets, CR and LF. For "x resolution" (12 chars) the value starts 16 past
    // the match and runs to the next CR, and an absent key returns the text unchanged.
    const std::size_t from = at + key.size() + 4;
    return text.replace(from, text.find('\r', from) - from, value);
}

struct ProgramRun {
    // Stays -1 when the program did not exit normally, such as on a signal.
    int status = -1;
    std::string log;
    // The text must end a line, though it may still be the tail of a longer one.
    bool Logged(const std::string& line) const { return log.find(line + "\n") != std::string::npos; }
};

class ProgramStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The built program folder comes from a build definition. The binaries, libraries and
        // shipped texts are copied so each test can delete or edit its own copy.
        const fs::path built = VELMORA_PROGRAM_FOLDER;
        fs::create_directories(program);
        for (const char* file : {"Velmora", "libplat.so", "libvantoru.so", "libsonvexu.so", "config.cfg", "us.txt"})
            fs::copy_file(built / file, fs::path(program) / file);
        // The screens' interface art and the title pictures as shipped; the screens log every atlas they cannot
        // load.
        fs::create_directories(fs::path(program) / "data/gui");
        fs::copy(built / "data/gui/interface", fs::path(program) / "data/gui/interface", fs::copy_options::recursive);
        fs::copy(built / "data/gui/menu", fs::path(program) / "data/gui/menu", fs::copy_options::recursive);
        // The descriptor's page name "page", extension ".png" and page count 1 go with the single
        // 16x16 page written next as page0.png.
        temp.Write("program/data/gui/cursor/descriptor.xml", Utf16WithBom(CursorDescriptor()));
        temp.Write("program/data/gui/cursor/page0.png",
            tools::EncodePng(16, 16, std::vector<std::uint32_t>(16 * 16, 0xFFFF8000u)));
        // The texts the start reads.
        temp.Write("program/data/logos/list.csv", Utf16WithBom("file;fadein;hold;fadeout\r\n"));
        temp.Write("program/data/language/css.csv", Utf16WithBom("r;g;b;name\r\n0;0;0;TextShadowDefault\r\n"));
        temp.Write("program/data/language/eng/carrier.csv", Utf16WithBom("0;carrier\r\n1;level one\r\n"));
        temp.Write("program/data/language/eng/mission.csv", Utf16WithBom("0;mission\r\n1;mission one\r\n"));
        temp.Write("program/data/language/eng/gui_vocabular.csv", Utf16WithBom("n;text\r\n0;Play\r\n"));
    }

    // Runs the program with the settings of a headless run and the extra environment given.
    ProgramRun Start(const std::string& extraEnvironment = "") const
    {
        // The program's standard error goes to this file, which is read back as its log.
        const std::string logFile = temp / "log.txt";
        // Offscreen video and dummy audio let the program run without a display or sound device,
        // and VELMORA_TEST_FRAMES sets the run to 20 frames. XDG_DATA_HOME points the per-user
        // folder into the temporary folder, and every path is wrapped in single quotes.
        const std::string command = "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy VELMORA_LOG=1"
                                    " VELMORA_TEST_FRAMES=20 XDG_DATA_HOME='"
            + userData + "' " + extraEnvironment + " '" + program + "/Velmora' 2>'" + logFile + "'";
        ProgramRun run;
        const int result = std::system(command.c_str());
        // std::system returns a wait status; only a normal exit yields an exit code.
        run.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
        // The log is read whatever the status; if the file is missing, the log stays empty.
        std::ifstream in(logFile);
        std::stringstream text;
        text << in.rdbuf();
        run.log = text.str();
        return run;
    }

    // temp is declared before program and userData, which are built from it; members are
    // initialised in declaration order.
    testsupport::TempFolder temp;
    const std::string program = temp / "program";
    const std::string userData = temp / "xdg";
};

TEST_F(ProgramStartTest, ComesUpRunsItsFramesAndClosesCleanly)
{
    const ProgramRun run = Start();
    EXPECT_EQ(run.status, 0) << run.log;
    for (const char* line : {"[message] WinVer = 2600", "[message] windows version = 5.1, modification = 2600",
             "[message] Initializing Input Subsystem...", "[message] cInputProcess::Init -> DirectInput initialized ok",
             "[message] No memory leaks in GFX sub-system :o)"})
        EXPECT_TRUE(run.Logged(line)) << line << "\n" << run.log;
    EXPECT_NE(run.log.find("successfully initialised."), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
    // The first start makes the per-user game folder under XDG_DATA_HOME and a config.cfg in it.
    EXPECT_TRUE(fs::is_directory(userData + "/game_quorvel_v2_eng/save/carrier"));
    EXPECT_TRUE(fs::is_regular_file(userData + "/game_quorvel_v2_eng/config.cfg"));
}

TEST_F(ProgramStartTest, DamagedPlayerSettingsOrAWindowTooLargeNeverStopTheStart)
{
    // The shipped settings are UTF-16 with a mark; their ASCII text is edited and encoded again
    // for the cases.
    const std::string shipped = AsciiOfUtf16(temp.Read("program/config.cfg"));
    const std::string huge = WithValue(WithValue(shipped, "x resolution", "100000"), "y resolution", "100000");
    struct Case {
        const char* what;
        std::vector<std::uint8_t> settings;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"an emptied settings file", {}, "config.cfg could not be read"},
        {"settings saved again as UTF-8", std::vector<std::uint8_t>(shipped.begin(), shipped.end()), nullptr},
        {"a window larger than the system makes", Utf16WithBom(huge), "The window cannot be made at 100000x100000"},
    };
    // If WithValue had found neither key, the huge case would equal the shipped file and test
    // nothing.
    ASSERT_NE(huge, shipped);
    // A first start creates the per-user config.cfg that each case then overwrites.
    ASSERT_EQ(Start().status, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the per-user copy is replaced; the shipped file in the program folder stays whole.
        temp.Write("xdg/game_quorvel_v2_eng/config.cfg", c.settings);
        const ProgramRun run = Start();
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
        // The UTF-8 case only has to start without errors; nothing particular is looked for in its
        // log.
        if (c.logged) {
            EXPECT_NE(run.log.find(c.logged), std::string::npos) << run.log;
        }
    }
}

// The cursor atlas is loaded before input. Without it the start ends with status 1 and still
// reports the GFX leak check, but never initialises input.
TEST_F(ProgramStartTest, MissingCursorAtlasStopsTheStartButCleansUp)
{
    fs::remove_all(program + "/data/gui/cursor");
    const ProgramRun run = Start();
    EXPECT_EQ(run.status, 1) << run.log;
    EXPECT_TRUE(run.Logged("[error] Unable to load cursor list")) << run.log;
    EXPECT_TRUE(run.Logged("[message] No memory leaks in GFX sub-system :o)")) << run.log;
    EXPECT_TRUE(run.Logged("Velmora: Unable to load cursor list")) << run.log;
    EXPECT_FALSE(run.Logged("[message] Initializing Input Subsystem...")) << run.log;
}

TEST_F(ProgramStartTest, WithoutAnAudioDeviceTheGameRunsMuted)
{
    // The variable makes audio initialisation fail: the error is logged, yet the run still exits
    // with 0.
    const ProgramRun run = Start("VELMORA_TEST_NO_AUDIO=1");
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_TRUE(run.Logged("[error] Error initialising audio subsystem.")) << run.log;
    EXPECT_TRUE(run.Logged("[message] No memory leaks in GFX sub-system :o)")) << run.log;
}

TEST_F(ProgramStartTest, MissingSettingsEndTheProgramWithTheReason)
{
    // Removing the shipped config.cfg, not the per-user one, ends the start with status 1 and a
    // message naming the missing file.
    fs::remove(program + "/config.cfg");
    const ProgramRun run = Start();
    EXPECT_EQ(run.status, 1) << run.log;
    EXPECT_TRUE(run.Logged("[error] Not found file CONFIG.CFG, exit from game.")) << run.log;
    EXPECT_TRUE(run.Logged("Velmora: A file the game needs is missing.")) << run.log;
    EXPECT_TRUE(run.Logged("[message] No memory leaks in GFX sub-system :o)")) << run.log;
}

}  // namespace
