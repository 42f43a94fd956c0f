// The real program, headless, driven through its front end by injected mouse clicks and keys: from the
// logos past the title, the profile page, the campaign page and the level choice to the start of the
// first level; and from the title through the profile page's Exit to the program's end.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

class FrontEndRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path built = VELMORA_PROGRAM_FOLDER;
        fs::create_directories(program);
        for (const char* file : {"Velmora", "libplat.so", "libvantoru.so", "libsonvexu.so", "config.cfg", "us.txt"})
            fs::copy_file(built / file, fs::path(program) / file);
        // The shipped data set as it is, read in place.
        fs::create_directory_symlink(built / "data", fs::path(program) / "data");
    }

    // Runs the program with the input script; the exit status, and the log in log.
    int Run(const std::string& script)
    {
        temp.Write("input.txt", script);
        const std::string logFile = temp / "log.txt";
        const std::string command = "timeout 600 env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy VELMORA_LOG=1"
                                    " VELMORA_TEST_INPUT='"
            + temp / "input.txt" + "' XDG_DATA_HOME='" + temp / "xdg" + "' '" + program + "/Velmora' 2>'" + logFile
            + "'";
        const int result = std::system(command.c_str());
        std::ifstream in(logFile);
        std::stringstream text;
        text << in.rdbuf();
        log = text.str();
        return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    }
    bool Logged(const std::string& line) const { return log.find(line + "\n") != std::string::npos; }
    // The states the input script saw, in order.
    std::vector<std::string> States() const
    {
        std::vector<std::string> states;
        std::istringstream lines(log);
        const std::string mark = "input script: state ";
        for (std::string line; std::getline(lines, line);)
            if (const std::size_t at = line.find(mark); at != std::string::npos)
                states.push_back(line.substr(at + mark.size()));
        return states;
    }

    testsupport::TempFolder temp;
    const std::string program = temp / "program";
    std::string log;
};

// The steps wait for the game (a state, an image drawn, a number of frames), never for the clock: a button is
// clicked once its hover image shows that it is up and under the mouse.
// Escape skips the logos; the title (drawn from its own pictures, no atlas image) is up a few frames later, and
// its start button opens the start menu's profile page.
constexpr const char* kToTheStartMenu = "until state cStateMenu\n"
                                        "key 27\n"
                                        "frames 10\n"
                                        "move 520 450\n"
                                        "click\n"
                                        "until image menue_big2.png\n"
                                        "state\n";
// A long button of the front end, with the mouse over it.
constexpr const char* kButtonHover = "until image menue_button_kurz_over2.png\n";

// From the start menu's profile page through the first campaign's panel to the level choice.
std::string ToTheLevelChoice()
{
    return std::string("move 600 490\n") + kButtonHover + "click\n"  // Play on the profile page
        + "until image menue_mis_car.png\n"                          // the campaign page
        + "move 300 455\n" + kButtonHover + "click\n"                // Play on the first campaign's panel, slid in
        + "until image choicelevels.png\n";
}

TEST_F(FrontEndRunTest, FromTheTitleToTheFirstLevelOfTheFirstCampaign)
{
    const std::string script = std::string(kToTheStartMenu) + ToTheLevelChoice()
        + "state\n"                                                        // the level choice, still the front end
          "move 900 645\nuntil image menue_button_kurz_over.png\nclick\n"  // Start, level 1 chosen
          "until state cStateGame\n"
          "state\n"
          "close\n";
    EXPECT_EQ(Run(script), 0) << log;
    EXPECT_EQ(States(), (std::vector<std::string> {"cStateMenu", "cStateMenu", "cStateGame"})) << log;
    EXPECT_TRUE(Logged("[message] +++ START LEVEL 1")) << log;
    EXPECT_EQ(log.find("Failed to initialize state"), std::string::npos) << log;
    EXPECT_TRUE(Logged("[message] No memory leaks in GFX sub-system :o)")) << log;
}

// The button held down across frames by "press" and let go by "release" (a drag's two ends) clicks the
// title's start button as "click" does: the profile page's Exit then ends the program.
TEST_F(FrontEndRunTest, PressAndReleaseClickLikeAClick)
{
    const std::string script = std::string("until state cStateMenu\nkey 27\nframes 10\nmove 520 450\npress\nframes 3\n"
                                           "release\nuntil image menue_big2.png\nstate\nmove 830 730\n")
        + kButtonHover + "click\nuntil exit\n";
    EXPECT_EQ(Run(script), 0) << log;
    EXPECT_EQ(States(), (std::vector<std::string> {"cStateMenu"})) << log;
}

TEST_F(FrontEndRunTest, ExitOnTheProfilePageEndsTheProgram)
{
    // The program ends by itself: the steps after Exit never run.
    const std::string script
        = std::string(kToTheStartMenu) + "move 830 730\n" + kButtonHover + "click\nuntil exit\nstate\nclose\n";
    EXPECT_EQ(Run(script), 0) << log;
    EXPECT_EQ(States(), (std::vector<std::string> {"cStateMenu"})) << log;
    EXPECT_TRUE(Logged("[message] No memory leaks in GFX sub-system :o)")) << log;
}

// A wait that the game never satisfies fails the run with a message naming what it waited for, rather
// than letting the script click on.
TEST_F(FrontEndRunTest, AWaitTheGameNeverSatisfiesFailsTheRunAndSaysWhatItWaitedFor)
{
    EXPECT_EQ(Run("until state cStateMenu\nuntil image no_such_image.png 2000\nstate\nclose\n"), 1) << log;
    EXPECT_NE(log.find("input script: gave up after 2 s waiting for the image no_such_image.png"), std::string::npos)
        << log;
    EXPECT_TRUE(States().empty()) << log;
}

// In the first level the bottom bar's Awards shows the awards page over the paused level; its OK goes back
// to the level, which runs on: Escape opens its in-game menu and Escape there leaves for the front end.
TEST_F(FrontEndRunTest, TheAwardsPageOfALevelClosesWithItsOkAndTheLevelRunsOn)
{
    const std::string script = std::string(kToTheStartMenu) + ToTheLevelChoice()
        + "move 900 645\nuntil image menue_button_kurz_over.png\nclick\n"  // Start, level 1 chosen
          "until image comic_frame.png\n"                                  // the briefing's three pages
          "move 512 740\n"
        + kButtonHover + "click\nmove 640 740\n" + kButtonHover  // Next stands apart from Back from page 2 on
        + "click\nframes 3\n" + kButtonHover + "click\n"
        + "until image level.png\n"          // the level
          "move 592 614\nframes 3\nclick\n"  // Awards on the bottom bar
          "until image award_rahmen.png\n"
          "state\n"
          "move 505 727\nuntil image menue_button_kurz_over.png\nclick\n"  // the awards page's OK
          "until image level.png\n"
          "key 27\nframes 10\nkey 27\n"
          "until state cStateMenu\n"
          "state\n"
          "close\n";
    EXPECT_EQ(Run(script), 0) << log;
    EXPECT_EQ(States(), (std::vector<std::string> {"cStateMenu", "cStateGame", "cStateMenu"})) << log;
}

}  // namespace
