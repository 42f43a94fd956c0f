/*
 * Draws the front message of GameData::SpeechQueue as a talking face with its text: help messages
 * on a tall panel grown from middle pieces, award and "unten" messages on a small one. Each Update
 * fades the message in or out through SpeechAlpha, reveals the wrapped text one character per 0.01
 * s through RevealCount and animates the face with AnimateFace. LoadTextures resets the timers and
 * RevealCount; PlaySpeech plays a voice file and turns the music down while it runs.
 */
#include "scene/menu_straf.h"

#include "app/audio/music_player.h"
#include "app/engine_pointers.h"
#include "app/log.h"
#include "app/settings/game_config.h"
#include "app/ui/game_fonts.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "plat/format.h"
#include "scene/draw_functions.h"
#include "scene/hud_text.h"
#include "sonvexu/audio_type.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
constexpr int kAlphaStep = 15;
constexpr int kOpaque = 255;
constexpr double kTalkSeconds = 2.5;
constexpr double kFrameSeconds = 0.04;
constexpr double kTypeSeconds = 0.01;
constexpr int kSmallWrap = 400;
// Both small panels wrap their text this far inside the 400 px it is centred in, clear of the panel's edge.
constexpr int kSmallTextInset = 10;
constexpr int kLargeWrap = 680;
constexpr int kLineHeight = 30;
constexpr int kPieceHeight = 120;
constexpr int kPanelX = 93;
constexpr int kPanelY = 80;
constexpr int kMiddleY = 139;
constexpr int kMiddleStep = 59;
constexpr int kAwardX = 242;
constexpr int kAwardY = 80;
constexpr int kBottomX = 10;
constexpr int kBottomY = 490;
constexpr int kTextX = 100;
constexpr int kLastWhiteTextLevel = 23;
const std::wstring kHelp = L"help";
const std::wstring kAward = L"award";
const std::wstring kBottom = L"unten";

void SetColour(ArgbColour colour)
{
    if (g_render)
        g_render->SetColour(colour);
}

void SetShadow(int r, int g, int b, int a)
{
    if (g_render)
        g_render->SetShadowColour(r, g, b, a);
}
}  // namespace

MenuStraf::MenuStraf()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuStraf::LoadTextures()
{
    LoadImageSet(kMainSet, L"menu_faces");
    GameData::Instance().SpeechStarted = false;
    TypeTimer.Restart();
    TalkTimer.Restart();
    TalkPause = 0;
    RevealCount = 0;
}

void MenuStraf::FreeTextures() { ImageSets[kMainSet].Clear(); }

void MenuStraf::Update()
{
    GameData& data = GameData::Instance();
    // Nothing is drawn while help or a task is shown, or when no message waits.
    if (data.ShowHelp || data.ShowTask || data.SpeechQueue.empty())
        return;
    data.NoteSpeechShown();
    const SpeechRecord& first = data.SpeechQueue.front();
    // A message with a positive Delay is removed once its own timer passes it, without being drawn
    // that frame.
    if (first.Delay > 0.0 && first.Timer.Elapsed() > first.Delay) {
        data.RemoveSpeech(first.Key);
        return;
    }
    UpdateFade();
    IsMouseOver();
    // The first frame of a message restarts the face at frame 0 and the type timer; LoadTextures
    // clears SpeechStarted.
    if (!data.SpeechStarted) {
        data.SpeechStarted = true;
        FaceFrame = 0;
        TypeTimer.Restart();
    }

    // Copied now: the fade-out below may take the message off the queue, and this frame still draws it.
    const std::wstring key = first.Key;
    const std::wstring text = first.Text;
    const std::wstring kind = first.Panel;
    int& alpha = data.SpeechAlpha;
    // The fade-in adds 15 per frame, so from 0 the message is opaque after 17 frames.
    if (data.SpeechFadeIn) {
        alpha += kAlphaStep;
        if (alpha >= kOpaque) {
            alpha = kOpaque;
            data.SpeechFadeIn = false;
        }
    }
    // The save-failure message itself keeps its alpha and stays at the front.
    if (data.SpeechFadeOut && data.FirstSpeechIsSaveFailure()) {
        // Meant for the hint behind the message; with none yet it waits for the next one.
        if (data.SpeechQueue.size() > 1) {
            data.SpeechFadeOut = false;
            const std::wstring behind = data.SpeechQueue[1].Key;
            data.RemoveSpeech(behind);
        }
    } else if (data.SpeechFadeOut) {
        // The fade-out takes 15 per frame; once below 1 the message leaves the queue by its key.
        alpha -= kAlphaStep;
        if (alpha < 1) {
            alpha = 0;
            data.SpeechFadeOut = false;
            data.RemoveSpeech(key);
        }
    }
    const int a = alpha;

    const bool small = kind == kBottom || kind == kAward;
    // Small panels wrap at 380 px (400 − 2 × 10), the help panel at 680 px.
    data.TextWrap(false, text, small ? kSmallWrap - 2 * kSmallTextInset : kLargeWrap, g_font3);
    const int lines = data.WrappedLineCount;
    // Middle pieces are added only above 120 px of text: 5 lines give 150 / 120 = 1 piece, 8 lines
    // give 2.
    const int pieces = lines * kLineHeight > kPieceHeight ? lines * kLineHeight / kPieceHeight : 0;

    CPageManager& atlas = ImageSets[kMainSet];
    int x0 = kPanelX;
    int y0 = kPanelY;
    // A panel kind other than the three draws no background, but the face and text still go at the
    // help position.
    if (kind == kHelp) {
        atlas.Draw(L"tutorial_top2.png", kPanelX, kPanelY, 0, 0, 255, 255, 255, a);
        for (int i = 0; i < pieces; ++i)
            atlas.Draw(L"tutorial_middle2.png", kPanelX, kMiddleY + kMiddleStep * i, 0, 0, 255, 255, 255, a);
        atlas.Draw(L"tutorial_down2.png", kPanelX, kMiddleY + kMiddleStep * pieces, 0, 0, 255, 255, 255, a);
    } else if (kind == kAward) {
        x0 = kAwardX;
        y0 = kAwardY;
        atlas.Draw(L"tutorial_small.png", x0, y0, 0, 0, 255, 255, 255, a);
    } else if (kind == kBottom) {
        x0 = kBottomX;
        y0 = kBottomY;
        atlas.Draw(L"tutorial_small.png", x0, y0, 0, 0, 255, 255, 255, a);
    }

    // The face picture is FaceName, "_00" and the frame in two digits, so frame 7 ends in
    // "_0007.png".
    const std::wstring face = plat::WFormat(L"%ls_00%02d.png", ToWide(data.FaceName.c_str()).c_str(), FaceFrame);
    if (small)
        atlas.Draw(face.c_str(), x0 + 10, y0 + 6, 0, 0, 255, 255, 255, a);
    else
        atlas.Draw(face.c_str(), x0 + 20, y0 + 18, 0, 0, 255, 255, 255, a);
    AnimateFace();

    SetShadow(0, 0, 0, a);
    // Large panels use white text only in the carrier campaign up to level 23 while LevelState is
    // set, yellow otherwise; small panels are always white.
    const bool white = data.Modus == kCarrierCampaign && data.Level <= kLastWhiteTextLevel && data.LevelState;
    const ArgbColour colour = white ? Argb(a, 255, 255, 255) : Argb(a, 255, 255, 0);
    // Short texts move down to sit centred: one line by 30 px, two lines by 20, longer texts not
    // at all.
    const int dy = lines == 1 ? 30 : lines == 2 ? 20 : 0;

    const int length = static_cast<int>(data.WrappedText.size());
    if (TypeTimer.Elapsed() > kTypeSeconds) {
        TypeTimer.Restart();
        if (RevealCount < length)
            ++RevealCount;
    }
    const std::wstring shown = data.WrappedText.substr(0, static_cast<std::size_t>(std::min(RevealCount, length)));
    if (small) {
        SetShadow(0, 0, 0, a);
        SetColour(Argb(a, 255, 255, 255));
        DrawTextCentered(true, shown, x0 + kTextX, y0 + dy + 10, kSmallWrap, g_font3);
    } else {
        SetColour(colour);
        DrawTextCentered(true, shown, x0 + kTextX, y0 + dy + 14, kLargeWrap, g_font3);
    }
    // The default text shadow colour is restored with the message's alpha.
    const auto& shadow = data.CssColour[GameData::kCssTextShadowDefault];
    SetShadow(shadow[0], shadow[1], shadow[2], a);
}

void MenuStraf::AnimateFace()
{
    // Every 2.5 s the face switches between a pause on frame 0 and talking, with a new frame every
    // 0.04 s, wrapping at kFaceFrames.
    if (TalkTimer.Elapsed() > kTalkSeconds) {
        TalkTimer.Restart();
        TalkPause = 1 - TalkPause;
    }
    if (TalkPause == 1) {
        FaceFrame = 0;
    } else if (FrameTimer.Elapsed() > kFrameSeconds) {
        FrameTimer.Restart();
        FaceFrame = (FaceFrame + 1) % kFaceFrames;
    }
}

void MenuStraf::PlaySpeech(const std::string& path)
{
    GameData& data = GameData::Instance();
    // When muted, Speech and SpeechMissing are left as they were.
    if (GameConfig::Instance().mute)
        return;
    // SpeechMissing stays true if the file cannot be opened; only a successful open clears it and
    // plays.
    SpeechMissing = true;
    const std::wstring file = ToWide(path.c_str());
    Speech = OpenSound(MusicPlayer::GetDevice().Get(), file.c_str(), data.OldWindows, Sonvex::AudioType::Detect);
    if (!Speech) {
        Log().Error(L"- Sound %ls not found\n", file.c_str());
        return;
    }
    SpeechMissing = false;
    Speech->SetVolume(data.SpeechVolume);
    Speech->Play();
    // The music drops to three fifths of MusicVolume, e.g. 100 becomes 60.
    if (data.Music && data.Music->IsPlaying())
        data.Music->SetVolume(data.MusicVolume * 3 / 5);
}

}  // namespace Scene
