// A loading screen: a panel with a progress ring and "label: nn%" in the middle of the screen,
// or an animation over the whole screen, redrawn and presented whenever the progress moves. The
// one current instance is reachable through Current().
#pragma once

#include <string>

#include "app/video/avi_texture_player.h"

class iFont;
class iBitmapFont;
class iTexture;

class LoadingScreen {
public:
    static constexpr int PanelSize = 308;

    // Text in an engine font; with showAnimation the animation stands in for the panel.
    LoadingScreen(iFont* font, bool showAnimation);
    // Text in a bitmap font.
    explicit LoadingScreen(iBitmapFont* font);
    ~LoadingScreen();
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    // The instance made last and not yet destroyed; null when there is none.
    static LoadingScreen* Current();

    void SetLabel(const std::wstring& label) { m_label = label; }
    // The pictures of the panel (not owned; null draws nothing in its place).
    void SetImages(iTexture* background, iTexture* panel, iTexture* overlay);
    // The animation played behind (or instead of) the panel; nothing plays until it is opened.
    AviTexturePlayer& Animation() { return m_animation; }

    // Held within 0..total; redraws.
    void SetProgress(int progress);
    // Moves on by step (at least 1); redraws.
    void Advance(int step);
    // At least 1.
    void SetTotal(int total);
    int GetProgress() const { return m_progress; }
    int GetTotal() const { return m_total; }
    // The animation has played to its end.
    bool AnimationFinished() const { return m_finished; }

    // One frame: the animation advanced by 0.01 s, then the panel (or the animation), presented.
    void Draw();
    // The text drawn in the panel: "label: nn%".
    std::wstring ProgressText() const;

private:
    void DrawAnimation(int width, int height, bool advance);
    void DrawPanel(int width, int height);
    void DrawText(const std::wstring& text, int width, int height);

    iFont* m_font = nullptr;
    iBitmapFont* m_bitmapFont = nullptr;
    bool m_showAnimation = false;
    std::wstring m_label;
    int m_total = 100;
    int m_progress = 0;
    int m_left = 0;
    int m_top = 0;
    iTexture* m_background = nullptr;
    iTexture* m_panel = nullptr;
    iTexture* m_overlay = nullptr;
    AviTexturePlayer m_animation;
    bool m_finished = false;
};
