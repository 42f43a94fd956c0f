// The headless screen harness: one fixture that every screen test derives from. It puts in a recording
// renderer and graphics device, a settable mouse, fixed-advance fonts as g_font1..g_font3 and g_fontSmall, the
// manual clock under the frame timer, a fresh game state, a temporary program folder for atlases that are
// only a "descriptor.xml", a log of every image an atlas draws by name, and a recorder of the script
// events the game calls (which can also run a real small level script).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/engine_pointers.h"
#include "app/frame_timer.h"
#include "app/script/script_host.h"
#include "app/settings/game_config.h"
#include "app/ui/cursor_manager.h"
#include "app/ui/game_fonts.h"
#include "app/ui/page_manager.h"
#include "fixed_advance_font.h"
#include "log_capture.h"
#include "model/game_data.h"
#include "model/story.h"
#include "model/story_binding.h"
#include "plat/clock.h"
#include "plat/folders.h"
#include "plat/text.h"
#include "recording_graphics.h"
#include "recording_render.h"
#include "scene/menu_manager.h"
#include "temp_folder.h"
#include "vantoru/input.h"

namespace testsupport {

// A mouse whose position the test sets; it has no buttons (clicks are GameData::MouseClicked).
class SettableMouse : public iMouse {
public:
    int x = 0;
    int y = 0;

    bool IsReady() override { return true; }
    bool Create(HWND) override { return true; }
    void Destroy() override { }
    bool Acquire() override { return true; }
    void Unacquire() override { }
    bool Update() override { return true; }
    void SetBounds(const RECT*) override { }
    void SetMoveMask(int) override { }
    void SetPosition(int newX, int newY) override
    {
        x = newX;
        y = newY;
    }
    void ResetButtons() override { }
    int GetX() override { return x; }
    int GetY() override { return y; }
    int GetDeltaX() override { return 0; }
    int GetDeltaY() override { return 0; }
    int GetWheelDelta() override { return 0; }
    bool IsButtonDown(MouseButton) override { return false; }
    bool IsButtonReleased(MouseButton) override { return false; }
    bool IsDoubleClick(MouseButton) override { return false; }
    void SetDoubleClickTime(unsigned) override { }
};

// An image of a descriptor-only atlas: one part of its own size.
struct AtlasImage {
    std::wstring name;
    int width;
    int height;
};

// An image an atlas drew, as the atlas named it.
struct DrawnSprite {
    std::wstring name;
    int x;
    int y;
    int width;
    int height;
    ArgbColour colour;
};

class ScreenTest : public ::testing::Test {
protected:
    static constexpr int kFont1Advance = 7;
    static constexpr int kFont2Advance = 8;
    static constexpr int kFont3Advance = 9;
    static constexpr int kFontSmallAdvance = 6;

    ScreenTest()
        : m_savedFolder(plat::CurrentFolder())
    {
        plat::ChangeFolder(folder.Path());
        // The game state reads the logo list when it is built; an empty one keeps the log clean.
        folder.WriteUtf16("data/logos/list.csv", L"file;fadein;hold;fadeout\r\n");
        FrameTimer::Instance().Init();
        ResetGameData();
        g_render = &render;
        g_graphics = &graphics;
        g_mouse = &mouse;
        g_font1 = &font1;
        g_font2 = &font2;
        g_font3 = &font3;
        g_fontSmall = &fontSmall;
        GameConfig& config = GameConfig::Instance();
        config.language = L"eng";
        config.debug = false;
        CursorManager::Instance().SetLockCode(0);
        CPageManager::SetDrawObserver([this](const CPageManager::DrawnImage& image) {
            drawn.push_back({image.name, image.x, image.y, image.width, image.height, image.colour});
        });
        Story& story = Story::Instance();
        story.UnloadLevelScript();
        story.ClearFlags();
        story.FlagEvents.clear();
        story.SetCallObserver([this](const std::string& name) { scriptEvents.push_back(name); });
    }

    ~ScreenTest() override
    {
        Scene::MenuManager::Instance().DestroyMenus();
        Story& story = Story::Instance();
        story.SetCallObserver(nullptr);
        story.UnloadLevelScript();
        if (m_scripting)
            Script::ShutDown();
        CPageManager::SetDrawObserver(nullptr);
        g_font1 = g_font2 = g_font3 = g_fontSmall = nullptr;
        g_mouse = nullptr;
        g_graphics = nullptr;
        g_render = nullptr;
        plat::ChangeFolder(m_savedFolder);
    }

    // The program's game state built anew with its defaults (no settings read), in place, so that every
    // reference to it (the story's, the clock's) sees the fresh one. Its per-user folder is the test's
    // temporary folder (the current one), so that saves never land at the root of the file system.
    static void ResetGameData()
    {
        GameData& data = GameData::Instance();
        std::destroy_at(&data);
        std::construct_at(&data, nullptr);
        data.HomeFolder = plat::Utf8ToWide(plat::CurrentFolder());
    }
    static GameData& Data() { return GameData::Instance(); }

    // "data/gui/interface/menu/<folder>" with a descriptor naming the images (all on one page) and a
    // stand-in page file, so that nothing is missing when the atlas loads.
    void WriteAtlas(const std::string& menuFolder, const std::vector<AtlasImage>& images) const
    {
        std::wstring text = L"<?xml version=\"1.0\" encoding=\"UTF-16\" ?>\n<page-descriptor>\n"
                            L"<info page-name=\"page\" page-extension=\".png\" page-count=\"1\" image-count=\""
            + std::to_wstring(images.size()) + L"\" />\n";
        for (const AtlasImage& image : images) {
            const std::wstring size
                = L"width=\"" + std::to_wstring(image.width) + L"\" height=\"" + std::to_wstring(image.height) + L"\"";
            text += L"<image name=\"" + image.name + L"\" alias=\"\" parts=\"1\" " + size
                + L"><part page=\"0\" x=\"0\" " + L"y=\"0\" " + size + L" offset-x=\"0\" offset-y=\"0\" /></image>\n";
        }
        text += L"</page-descriptor>\n";
        const std::string base = "data/gui/interface/menu/" + menuFolder;
        folder.WriteUtf16(base + "/descriptor.xml", text);
        folder.Write(base + "/page0.png", menuFolder);
    }
    // An atlas whose descriptor is not XML.
    void WriteBrokenAtlas(const std::string& menuFolder) const
    {
        folder.WriteUtf16("data/gui/interface/menu/" + menuFolder + "/descriptor.xml", L"<page-descriptor><image");
    }

    // Forgets what the frames so far drew and called, so that a long run keeps only its last frame's
    // records (each recorded sprite holds a copy of its page's bytes).
    void ClearFrameRecords()
    {
        render.Reset();
        drawn.clear();
        graphics.calls.clear();
    }

    // The frame timer's clock moves on and a frame ends.
    void Step(int milliseconds)
    {
        clock->AdvanceMillis(static_cast<std::uint64_t>(milliseconds));
        FrameTimer::Instance().Update();
    }
    void MoveMouse(int x, int y) { mouse.SetPosition(x, y); }
    // A left click pending for this frame.
    static void Click() { Data().MouseClicked = true; }

    // How often an image of that name was drawn, and its last drawing.
    int DrawCount(const std::wstring& name) const
    {
        int count = 0;
        for (const DrawnSprite& sprite : drawn)
            count += sprite.name == name;
        return count;
    }
    const DrawnSprite* LastDrawn(const std::wstring& name) const
    {
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
            if (it->name == name)
                return &*it;
        return nullptr;
    }
    // Whether an image of that name was drawn at (x, y).
    bool DrawnAt(const std::wstring& name, int x, int y) const
    {
        for (const DrawnSprite& sprite : drawn)
            if (sprite.name == name && sprite.x == x && sprite.y == y)
                return true;
        return false;
    }
    // The first text drawn with that content at (x, y); null when none.
    const RecordingRender::Text* TextAt(const std::wstring& text, int x, int y) const
    {
        for (const RecordingRender::Text& t : render.texts)
            if (t.text == text && t.x == x && t.y == y)
                return &t;
        return nullptr;
    }
    // The last text drawn with that content; null when none.
    const RecordingRender::Text* LastText(const std::wstring& text) const
    {
        for (auto it = render.texts.rbegin(); it != render.texts.rend(); ++it)
            if (it->text == text)
                return &*it;
        return nullptr;
    }

    // Writes a level script for the campaign and level, sets them as the game's, and makes the story the
    // Lua global "Story", so that a level start finds and runs it; false when the script host cannot start.
    bool WriteLevelScript(const std::string& lua, int modus = 1, int level = 1)
    {
        if (!m_scripting) {
            Script::SetClassRegistrar(&Story::RegisterLuaClass);
            m_scripting = Script::Initialize();
            if (!m_scripting || !ScriptGlobals::RegisterStory(&Story::Instance()))
                return false;
        }
        Data().Modus = modus;
        Data().Level = level;
        folder.Write(plat::WideToUtf8(Story::LevelScriptPath(modus, level)), lua);
        return true;
    }
    // WriteLevelScript, then runs the script with its on_init, as a level start does; false when it does
    // not run.
    bool RunLevelScript(const std::string& lua, int modus = 1, int level = 1)
    {
        if (!WriteLevelScript(lua, modus, level))
            return false;
        Story& story = Story::Instance();
        if (!story.LoadLevelScript())
            return false;
        story.CallScriptFunction("on_init");
        return true;
    }

    TempFolder folder;
    plat::ScopedManualClock clock;
    RecordingRender render;
    RecordingGraphics graphics;
    SettableMouse mouse;
    FixedAdvanceFont font1 {kFont1Advance, L"font1"};
    FixedAdvanceFont font2 {kFont2Advance, L"font2"};
    FixedAdvanceFont font3 {kFont3Advance, L"font3"};
    FixedAdvanceFont fontSmall {kFontSmallAdvance, L"fontSmall"};
    LogCapture log;
    std::vector<DrawnSprite> drawn;
    std::vector<std::string> scriptEvents;  // every event function the game called, in order

private:
    std::string m_savedFolder;
    bool m_scripting = false;
};

}  // namespace testsupport
