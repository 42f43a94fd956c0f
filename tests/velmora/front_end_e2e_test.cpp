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
        const std::string command = "timeout 120 env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy VELMORA_LOG=1"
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

// Escape skips the logos; the title's start button opens the start menu.
constexpr const char* kToTheStartMenu = "wait 300\n"
                                        "key 27\n"
                                        "wait 300\n"
                                        "move 520 450\n"
                                        "click\n"
                                        "wait 500\n"
                                        "state\n";

TEST_F(FrontEndRunTest, FromTheTitleToTheFirstLevelOfTheFirstCampaign)
{
    const std::string script = std::string(kToTheStartMenu)
        + "move 600 490\nclick\nwait 1000\n"  // Play on the profile page
          "move 300 455\nclick\nwait 500\n"   // Play on the first campaign's panel
          "state\n"                           // the level choice, still the front end
          "move 900 645\nclick\nwait 500\n"   // Start, level 1 chosen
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
    const std::string script = "wait 300\nkey 27\nwait 300\nmove 520 450\npress\nwait 200\nrelease\nwait 500\n"
                               "state\nmove 830 730\nclick\nwait 3000\nstate\nclose\n";
    EXPECT_EQ(Run(script), 0) << log;
    EXPECT_EQ(States(), (std::vector<std::string> {"cStateMenu"})) << log;
}

TEST_F(FrontEndRunTest, ExitOnTheProfilePageEndsTheProgram)
{
    // The program ends by itself: the steps after Exit never run.
    const std::string script = std::string(kToTheStartMenu) + "move 830 730\nclick\nwait 3000\nstate\nclose\n";
    EXPECT_EQ(Run(script), 0) << log;
    EXPECT_EQ(States(), (std::vector<std::string> {"cStateMenu"})) << log;
    EXPECT_TRUE(Logged("[message] No memory leaks in GFX sub-system :o)")) << log;
}

// In the first level the bottom bar's Awards shows the awards page over the paused level; its OK goes back
// to the level, which runs on: Escape opens its in-game menu and Escape there leaves for the front end.
TEST_F(FrontEndRunTest, TheAwardsPageOfALevelClosesWithItsOkAndTheLevelRunsOn)
{
    const std::string script = std::string(kToTheStartMenu)
        + "move 600 490\nclick\nwait 1000\n"  // Play on the profile page
          "move 300 455\nclick\nwait 1000\n"  // Play on the first campaign's panel
          "move 900 645\nclick\nwait 4000\n"  // Start, level 1 chosen
          "move 512 740\nclick\nwait 1500\n"  // the briefing's three pages
          "move 640 740\nclick\nwait 1500\nclick\nwait 2000\n"
          "move 592 614\nclick\nwait 2000\n"  // Awards on the bottom bar
          "state\n"
          "move 505 727\nclick\nwait 2000\n"  // the awards page's OK
          "key 27\nwait 1500\nkey 27\nwait 3000\n"
          "state\n"
          "close\n";
    EXPECT_EQ(Run(script), 0) << log;
    EXPECT_EQ(States(), (std::vector<std::string> {"cStateMenu", "cStateGame", "cStateMenu"})) << log;
}

}  // namespace
