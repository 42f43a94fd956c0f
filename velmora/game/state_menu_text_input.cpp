// Keyboard text entry of the front end: keys from the application's key-state array become characters
// of GameData::TextInput (letters always lower case, Cyrillic under a Russian layout), up to the entry's
// length; every key used is consumed.
#include <array>

#include "app/loop/application.h"
#include "game/state_menu.h"
#include "model/game_data.h"
#include "plat/virtual_keys.h"

namespace {

// The keys of a Russian layout in the order A..Z, then the punctuation keys, with their letters.
constexpr std::array<UINT, 34> kRussianKeys {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O',
    'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', VK_OEM_1, VK_OEM_COMMA, VK_OEM_PERIOD, VK_OEM_3,
    VK_OEM_COMMA, VK_OEM_7, VK_OEM_6, VK_OEM_4};
constexpr wchar_t kRussianLetters[] = L"фисвуапршолдьтщзйкыегмцчняжбюёбэъх";

void Append(wchar_t character)
{
    GameData& data = GameData::Instance();
    const int limit = std::min(data.TextInputLength, static_cast<int>(GameData::kTextInputCapacity));
    if (static_cast<int>(data.TextInput.size()) < limit)
        data.TextInput.push_back(character);
}

}  // namespace

void cStateMenu::HandleTextInput(cApplication& app)
{
    GameData& data = GameData::Instance();
    const auto take = [&app](UINT key) {
        if (!app.IsKeyDown(static_cast<int>(key)))
            return false;
        app.ClearKey(static_cast<int>(key));
        return true;
    };
    const bool shift = app.IsKeyDown(VK_SHIFT) != 0;
    // Right Alt: the platform's key messages do not tell the two Alt keys apart.
    const bool altGr = app.IsKeyDown(VK_MENU) != 0;

    if (data.ShowFileDialog && shift && take(VK_OEM_2))
        return;
    if (shift && take('1')) {
        Append(L'!');
        return;
    }
    if (shift && take('2'))
        Append(L'@');
    if (altGr && take('Q'))
        Append(L'@');
    if (shift && take(VK_OEM_MINUS))
        Append(L'_');
    if (take(VK_OEM_MINUS))
        Append(L'-');

    if (m_layoutIsRussian && m_layoutIsRussian()) {
        for (std::size_t i = 0; i < kRussianKeys.size(); ++i) {
            if (take(kRussianKeys[i])) {
                Append(kRussianLetters[i]);
                return;
            }
        }
    } else {
        for (UINT key = 'A'; key <= 'Z'; ++key) {
            if (take(key)) {
                Append(static_cast<wchar_t>(L'a' + (key - 'A')));
                return;
            }
        }
    }
    for (UINT key = '0'; key <= '9'; ++key)
        if (take(key))
            Append(static_cast<wchar_t>(L'0' + (key - '0')));
    if (take(VK_OEM_PERIOD))
        Append(L'.');
    if (take(VK_SPACE))
        Append(L' ');
    const bool back = take(VK_BACK);
    const bool del = take(VK_DELETE);
    if (back || del) {
        data.KeyDelete = true;
        if (!data.TextInput.empty())
            data.TextInput.pop_back();
    }
}
