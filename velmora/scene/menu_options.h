// The options panel of the front end and the in-game menu: music and sound sliders, sound off and on,
// window or full screen, OK. The volumes take effect at once; they reach "config.cfg" with the next
// settings save.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "scene/menu_prototype.h"

namespace Scene {

class MenuOptions : public MenuPrototype {
public:
    MenuOptions();

    // The panel's atlas; the slider values from the game state.
    void LoadTextures() override;
    void FreeTextures() override;

    // One frame of the panel, while GameData::ShowOptions is set.
    virtual void Update();
    // Slider i's bar cut to its value, and its label with the value in percent.
    void DrawSlider(int index, const std::wstring& sprite, const std::wstring& label);
    // While the left button is held on slider i its value follows the mouse; true then.
    bool DragSlider(int index);
    // Dragged values reach the game state, the music and the sound effects.
    void ApplySliders();
    // The description dialog's row of language icons, at (X + 40, Y + 20) on this panel; the code of the
    // icon clicked in this frame, else nothing. No screen calls it.
    std::optional<std::wstring> UpdateLanguageRow();

    float MusicValue = 0.0f;
    float SoundValue = 0.0f;
    float SpeechValue = 0.0f;
    std::array<int, 4> SliderX {74, 74, 74, 74};
    std::array<int, 4> SliderY {35, 85, 135, 211};
    int SliderWidth = 0;  // size of "balken_over.png"
    int SliderHeight = 0;

private:
    float& Value(int index);
    void UpdateSoundSwitch();
    void UpdateScreenSwitch();
};

}  // namespace Scene
