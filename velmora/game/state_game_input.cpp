// The game state's mouse polling into the frame's click, press and wheel latches, and its text entry
// from the key table (with the Russian layout's letters for the letter keys).
#include <array>

#include "app/engine_pointers.h"
#include "app/log.h"
#include "app/loop/application.h"
#include "game/state_game.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "plat/virtual_keys.h"
#include "scene/menu_manager.h"
#include "scene/menu_transport.h"
#include "vantoru/input.h"

namespace {
constexpr MouseButton kLeft = 0;
constexpr MouseButton kRight = 1;
constexpr wchar_t kCyrillicBase = 0x0400;
constexpr wchar_t kLowerCaseOffset = 0x20;
constexpr wchar_t kAtSign = 0x40;

// Offsets from U+0400 of the upper-case Cyrillic letter each letter key A..Z types on a Russian layout.
constexpr std::array<wchar_t, 26> kCyrillicLetters = {0x24, 0x18, 0x21, 0x12, 0x23, 0x10, 0x1F, 0x20, 0x28, 0x1E, 0x1B,
    0x14, 0x2C, 0x22, 0x29, 0x17, 0x19, 0x1A, 0x2B, 0x15, 0x13, 0x1C, 0x26, 0x27, 0x1D, 0x2F};
// The punctuation keys that type letters on a Russian layout, in the order they are asked.
struct PunctuationLetter {
    // Virtual key of the punctuation key.
    UINT key;
    // Offset from kCyrillicBase, counted like the entries of kCyrillicLetters.
    wchar_t offset;
};
constexpr std::array<PunctuationLetter, 7> kCyrillicPunctuation = {{{VK_OEM_1, 0x16}, {VK_OEM_COMMA, 0x11},
    {VK_OEM_PERIOD, 0x2E}, {VK_OEM_3, 0x31}, {VK_OEM_7, 0x2D}, {VK_OEM_6, 0x2A}, {VK_OEM_4, 0x25}}};

// A layout identifier names Russian by the digits "419" at positions 5 to 7.
bool IsRussianLayout(const std::wstring& name) { return name.size() >= 8 && name.compare(5, 3, L"419") == 0; }
}  // namespace

// The latches below are cleared at the start of each poll, so each lasts one frame; ClickReleased
// and the drag start are only set here and are kept between polls. Without a mouse the latches
// stay cleared.
void cStateGame::PollMouse(cApplication*)
{
    GameData& data = GameData::Instance();
    data.WheelUp = false;
    data.WheelDown = false;
    data.RightButtonDown = false;
    data.RightClicked = false;
    data.MouseClicked = false;
    data.LeftButtonDown = false;
    if (!g_mouse)
        return;
    const int wheel = g_mouse->GetWheelDelta();
    // A negative wheel delta sets WheelUp and a positive one WheelDown; zero sets neither.
    if (wheel < 0)
        data.WheelUp = true;
    if (wheel > 0)
        data.WheelDown = true;
    if (g_mouse->IsButtonReleased(kLeft)) {
        data.ClickReleased = true;
        data.MouseClicked = true;
        data.ClickCursor = true;
    }
    // A button held this frame overrides a release read just above, so MouseClicked and
    // ClickCursor go back to false.
    if (g_mouse->IsButtonDown(kLeft)) {
        data.LeftButtonDown = true;
        data.MouseClicked = false;
        data.ClickCursor = false;
        // The drag origin is taken only on the first held frame; PollMouse never clears
        // DragStarted, so it stays set after the release.
        if (!data.DragStarted) {
            data.DragStarted = true;
            data.DragStartX = g_mouse->GetX();
            data.DragStartY = g_mouse->GetY();
            Log().Message(L"startdown x = %d  startdowny = %d", data.DragStartX, data.DragStartY);
        }
    }
    if (g_mouse->IsButtonReleased(kRight))
        data.RightClicked = true;
    data.RightButtonDown = g_mouse->IsButtonDown(kRight);
    // Race levels: a chosen pit action is let go over a race car, or it is dropped.
    if (data.Level >= kFirstRaceLevel && data.SelectedTask != -1 && !data.LeftButtonDown) {
        Scene::MenuTransport* cars = Scene::MenuManager::Instance().Transport;
        // With no transport screen the selection is dropped as well.
        if (!cars || !cars->HandleFormulaClick())
            data.SelectedTask = -1;
    }
}

void cStateGame::AppendText(wchar_t character)
{
    GameData& data = GameData::Instance();
    const std::size_t length = data.TextInput.size();
    // Two limits hold: the entry's own TextInputLength and kTextInputCapacity. With
    // TextInputLength 10 and ten characters typed, the key is still consumed but nothing is added.
    if (static_cast<int>(length) < data.TextInputLength && length < GameData::kTextInputCapacity)
        data.TextInput.push_back(character);
}

bool cStateGame::HandleTextInput(cApplication* app)
{
    if (!app)
        return false;
    // Shifted and Right-Alt combinations are checked before the plain keys, so Shift+1 types '!'
    // and not '1'.
    const bool shift = SystemKeyDown(VK_SHIFT);
    if (shift && Take(app, '1')) {
        AppendText(L'!');
        return true;
    }
    if ((shift && Take(app, '2')) || (SystemKeyDown(VK_RMENU) && Take(app, 'Q'))) {
        AppendText(kAtSign);
        return true;
    }
    if (shift && Take(app, VK_OEM_MINUS)) {
        AppendText(L'_');
        return true;
    }

    bool consumed = false;
    // Minus does not end the call: a letter or digit pressed in the same frame is typed after it,
    // and consumed reports the minus when nothing else was typed.
    if (Take(app, VK_OEM_MINUS)) {
        AppendText(L'-');
        consumed = true;
    }
    // Without a LayoutName function the empty name never matches, so the Latin branch is used.
    if (IsRussianLayout(m_systemKeys.LayoutName ? m_systemKeys.LayoutName() : std::wstring())) {
        for (int key = 'A'; key <= 'Z'; ++key) {
            if (Take(app, key)) {
                // Cyrillic letters are always typed lower case, whatever Shift says: the key's
                // table offset plus kCyrillicBase plus kLowerCaseOffset.
                AppendText(kCyrillicBase + kCyrillicLetters[static_cast<std::size_t>(key - 'A')] + kLowerCaseOffset);
                return true;
            }
        }
        for (const PunctuationLetter& letter : kCyrillicPunctuation) {
            if (Take(app, static_cast<int>(letter.key))) {
                AppendText(kCyrillicBase + letter.offset + kLowerCaseOffset);
                return true;
            }
        }
    } else {
        for (int key = 'A'; key <= 'Z'; ++key) {
            if (Take(app, key)) {
                // Latin letters follow Shift: with it the key code itself is typed, without it the
                // same letter moved into 'a'..'z', so key 'G' gives 'g'.
                AppendText(static_cast<wchar_t>(shift ? key : key - 'A' + 'a'));
                return true;
            }
        }
    }
    // Digits ignore Shift, except 1 and 2, which were handled above.
    for (int key = '0'; key <= '9'; ++key) {
        if (Take(app, key)) {
            AppendText(static_cast<wchar_t>(key));
            return true;
        }
    }
    if (Take(app, VK_OEM_PERIOD)) {
        AppendText(L'.');
        return true;
    }
    if (Take(app, VK_SPACE)) {
        AppendText(L' ');
        return true;
    }
    // Backspace and Delete are read without Take and then both are cleared, so either key removes
    // one character per press; on an empty entry it only sets KeyDelete.
    if (app->IsKeyDown(VK_BACK) || app->IsKeyDown(VK_DELETE)) {
        GameData& data = GameData::Instance();
        data.KeyDelete = true;
        if (!data.TextInput.empty())
            data.TextInput.pop_back();
        app->ClearKey(VK_BACK);
        app->ClearKey(VK_DELETE);
        return true;
    }
    return consumed;
}
