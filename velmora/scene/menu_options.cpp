/*
 * Runs the options panel each frame: it centres itself on the configured screen, draws two volume
 * sliders cut to their current values, shows the mute and screen-mode switches with hover hints,
 * and offers an OK button that closes it back to the game or to the start menu. LoadTextures must
 * run first, because it measures the panel and slider sprites and copies the three stored volumes
 * into the slider values that Update draws. A drag changes a slider value, and ApplySliders then
 * copies it into GameData and pushes it to the music stream, the music channels and the sound
 * manager in the same frame.
 */
#include "scene/menu_options.h"

#include <cmath>

#include "app/audio/music_player.h"
#include "app/audio/sound_manager.h"
#include "app/engine_pointers.h"
#include "app/settings/game_config.h"
#include "app/ui/composed_line.h"
#include "app/ui/game_fonts.h"
#include "model/game_data.h"
#include "scene/draw_functions.h"
#include "scene/language_icon_row.h"
#include "vantoru/input.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
constexpr int kSwitchWidth = 60;
constexpr int kSwitchHeight = 35;
constexpr int kHintDrop = 55;

// Stores the volume in SavedVolume whether or not a music stream exists, and applies it to the
// stream only when Music is non-null. Muting passes 0 and unmuting passes MusicVolume, so the
// slider's own value survives a mute.
void SetMusicVolume(float volume)
{
    GameData& data = GameData::Instance();
    data.SavedVolume = volume;
    if (data.Music)
        data.Music->SetVolume(data.SavedVolume);
}
}  // namespace

MenuOptions::MenuOptions()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuOptions::LoadTextures()
{
    const GameData& data = GameData::Instance();
    LoadImageSet(kMainSet, L"menu_options");
    // Width and Height come from the panel's background sprite, and Update centres the panel with
    // them, so they must be set before the first frame.
    ImageSets[kMainSet].GetImageSize(L"menue_options.png", Width, Height);
    // The full-width bar sprite sets the track size: DrawSlider scales its width by the value and
    // DragSlider maps the mouse across it. A zero width turns dragging off.
    ImageSets[kMainSet].GetImageSize(L"balken_over.png", SliderWidth, SliderHeight);
    // The slider values restart from the stored volumes on every load, so a reopened panel shows
    // the current settings.
    MusicValue = data.MusicVolume;
    SoundValue = data.SoundVolume;
    SpeechValue = data.SpeechVolume;
    // These are the offsets of each slider row from the panel's top-left corner, reset on every
    // load.
    SliderX = {74, 74, 74, 74};
    SliderY = {35, 85, 135, 211};
}

void MenuOptions::FreeTextures() { ImageSets[kMainSet].Clear(); }

// Index 0 is music and 1 is sound; every other index, negative ones included, falls to the speech
// value.
float& MenuOptions::Value(int index) { return index == 0 ? MusicValue : index == 1 ? SoundValue : SpeechValue; }

void MenuOptions::Update()
{
    GameData& data = GameData::Instance();
    // A closed panel keeps its full alpha (it never fades), so the level's frame still calls it.
    if (!data.ShowOptions)
        return;
    const GameConfig& config = GameConfig::Instance();
    // The panel is centred horizontally and sits 50 pixels above the vertical centre. For example,
    // an 800x600 screen and a 400x300 panel give X 200 and Y 100.
    X = config.GetWidth() / 2 - Width / 2;
    Y = config.GetHeight() / 2 - Height / 2 - 50;
    IsMouseOver();
    DrawSprite(L"menue_options.png", X, Y);
    DrawSlider(0, L"balken_over.png", data.Vocabulary(12));
    DrawSlider(1, L"balken_over.png", data.Vocabulary(13));
    UpdateSoundSwitch();
    UpdateScreenSwitch();
    // OK closes the panel. When it was opened from the game, it releases the HUD's pressed button;
    // otherwise it returns to the start menu.
    if (TextButton(true, g_font2, L"menue_button_kurz_off.png", L"menue_button_kurz_over2.png", data.Vocabulary(210),
            X + 183, Y + 239, 155, 35, 7, 60, 105, 156, 45, 31)) {
        data.ShowOptions = false;
        if (data.OptionsFromGame)
            data.ActiveHudButton = GameData::HudButton::None;
        else
            data.ShowStartMenu = true;
    }
    // Dragging is handled after all drawing, so a value changed in this frame shows in its bar
    // from the next frame on.
    ApplySliders();
}

void MenuOptions::DrawSlider(int index, const std::wstring& sprite, const std::wstring& label)
{
    const auto i = static_cast<std::size_t>(index);
    const float value = Value(index);
    // The bar is the sprite's width scaled by the value, less 2 pixels. With a 200-pixel sprite,
    // 0.5 gives 98 pixels and 0.01 gives 0, so nothing is drawn.
    const int barWidth = static_cast<int>(static_cast<float>(SliderWidth) * value - 2.0f);
    // A bar of no width would draw the whole picture.
    if (barWidth > 0)
        ImageSets[kMainSet].Draw(
            sprite.c_str(), X + SliderX[i], Y + SliderY[i], barWidth, SliderHeight, 255, 255, 255, Alpha());
    GameData::Instance().ApplyDefaultTextShadow();
    if (!g_render || !g_font2)
        return;
    // The percentage rounds to the nearest integer; for example, 0.736 gives 73.6 + 0.5, which
    // becomes 74.
    const std::wstring text = ComposedLine(
        GameConfig::Instance().language, {label, L":", L" ", std::to_wstring(static_cast<int>(value * 100.0f + 0.5f))});
    g_render->SetColour(Faded(21, 61, 111));
    g_render->DrawTextShadow(g_font2, X + 190, Y + SliderY[i] + 7, text.c_str(), 1.0f, 0);
}

bool MenuOptions::DragSlider(int index)
{
    const auto i = static_cast<std::size_t>(index);
    const int left = X + SliderX[i];
    const int top = Y + SliderY[i];
    // Dragging needs the left button held, a measured track and the mouse inside the track's
    // rectangle; otherwise the value stays as it is.
    if (!GameData::Instance().LeftButtonDown || SliderWidth <= 0
        || !MenuInRect(left, top, left + SliderWidth, top + SliderHeight))
        return false;
    // Without a mouse device, the position is taken as the track's left edge.
    const int mouseX = g_mouse ? g_mouse->GetX() : left;
    // The +1 gives the leftmost pixel a small non-zero value and lets the rightmost reach 1. With
    // a 200-pixel track, left+0 gives 0.005 and left+199 gives 1.0; min caps the result at 1.
    Value(index) = std::min(1.0f, static_cast<float>(mouseX - left + 1) / static_cast<float>(SliderWidth));
    return true;
}

void MenuOptions::UpdateSoundSwitch()
{
    GameData& data = GameData::Instance();
    GameConfig& config = GameConfig::Instance();
    const int x = X + 74;
    const int y = Y + 135;
    // The switch shows the sprite of the current state, and a click flips config.mute.
    if (config.mute) {
        if (ImageButton(L"options_sound_02_off.png", L"options_sound_02_over.png", x, y, kSwitchWidth, kSwitchHeight)) {
            config.mute = false;
            // Unmuting restores the music volume from the slider's stored value. No music is
            // restarted here.
            SetMusicVolume(data.MusicVolume);
        }
    } else if (ImageButton(
                   L"options_sound_01_off.png", L"options_sound_01_over.png", x, y, kSwitchWidth, kSwitchHeight)) {
        config.mute = true;
        // Muting stops the music, pauses voices and sets the saved volume to 0, while MusicVolume
        // keeps the slider's value for unmuting.
        MusicPlayer::Stop();
        SoundManager::Instance().PauseVoices();
        SetMusicVolume(0.0f);
    }
    // The hint is drawn 55 pixels below the switch, and only while the mouse is over it.
    if (MenuInRect(x, y, x + kSwitchWidth, y + kSwitchHeight) && g_render) {
        g_render->SetColour(MakeARGB(175, 7, 60, 105));
        g_render->DrawTextShadow(g_font2, x, y + kHintDrop, data.Vocabulary(280).c_str(), 1.0f, 0);
    }
}

void MenuOptions::UpdateScreenSwitch()
{
    GameData& data = GameData::Instance();
    // screenMode 1 picks the first pair of sprites; any other value picks the second.
    const bool fullScreen = GameConfig::Instance().screenMode == 1;
    const int x = X + 144;
    const int y = Y + 135;
    // A click only raises ScreenModeChanged; screenMode itself is not changed here.
    if (ImageButton(fullScreen ? L"options_screen_01_off.png" : L"options_screen_02_off.png",
            fullScreen ? L"options_screen_01_over.png" : L"options_screen_02_over.png", x, y, kSwitchWidth,
            kSwitchHeight))
        data.ScreenModeChanged = true;
    if (MenuInRect(x, y, x + kSwitchWidth, y + kSwitchHeight) && g_render) {
        g_render->SetColour(MakeARGB(175, 7, 60, 105));
        g_render->DrawTextShadow(g_font2, x, y + kHintDrop, data.Vocabulary(281).c_str(), 1.0f, 0);
    }
}

void MenuOptions::ApplySliders()
{
    GameData& data = GameData::Instance();
    // This forces the panel colour fully opaque every frame while keeping its lower 24 bits.
    Colour |= 0xFF000000u;
    if (DragSlider(0)) {
        data.MusicVolume = MusicValue;
        SetMusicVolume(data.MusicVolume);
    }
    if (DragSlider(1)) {
        data.SoundVolume = SoundValue;
        // ChannelVolume and both music channels follow the sound slider, alongside the effects.
        data.ChannelVolume = data.SoundVolume;
        for (std::size_t i = 0; i < 2; ++i)
            if (data.MusicChannels[i])
                data.MusicChannels[i]->SetVolume(data.SoundVolume);
        // The effects follow the slider at once, not only after the next start.
        SoundManager::Instance().SetMasterVolume(data.SoundVolume);
    }
    FadeTimer.Restart();
}

// The icon row sits 40 and 20 pixels inside the panel's corner, so it relies on X and Y as last
// set by Update.
std::optional<std::wstring> MenuOptions::UpdateLanguageRow() { return UpdateLanguageIconRow(*this, X + 40, Y + 20); }

}  // namespace Scene
