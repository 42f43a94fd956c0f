// An automated player for whole levels: it looks at what the frame drew (sprites, texts) and at what the
// screen shows of the game state (cars, their tasks and patience, places, plots, gauges, the tutorial's
// pointer), and acts only through a mouse of its own that it moves and presses over frames. The game's
// own mouse polling turns that into its click and press latches.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "recording_render.h"
#include "screen_harness.h"
#include "vantoru/input.h"

namespace testsupport {

// The settable mouse with a left button. A release is seen for one frame, until EndFrame.
class PlayerMouse : public SettableMouse {
public:
    void Set(int newX, int newY, bool down)
    {
        x = newX;
        y = newY;
        if (m_down && !down)
            m_released = true;
        m_down = down;
    }
    void EndFrame() { m_released = false; }

    void ResetButtons() override { m_released = false; }
    bool IsButtonDown(MouseButton button) override { return button == 0 && m_down; }
    bool IsButtonReleased(MouseButton button) override { return button == 0 && m_released; }

private:
    bool m_down = false;
    bool m_released = false;
};

// What the player saw of the last frame.
struct PlayerView {
    const std::vector<DrawnSprite>& sprites;
    const std::vector<RecordingRender::Text>& texts;
};

// How a race's cars are chosen: the car with the fewest points left, a pit stop every 3 s of game time;
// or, as in a station level, the car at the front of the queue, a pit stop every 2.5 s.
enum class RaceStyle { FewestPoints, QueueFront };

class LevelPlayer {
public:
    // The game time of one frame the player is run at.
    static constexpr int kFrameMs = 16;

    LevelPlayer(PlayerMouse& mouse, PlayerView view, RaceStyle raceStyle = RaceStyle::FewestPoints)
        : m_mouse(mouse)
        , m_view(view)
        , m_raceStyle(raceStyle)
    {
    }

    // Before a game frame: the next step of the gesture under way, or a new gesture chosen from what
    // the last frame showed.
    void BeforeFrame();
    // After a game frame: a release has been seen.
    void AfterFrame() { m_mouse.EndFrame(); }

    // What the player has done, for the report.
    int Services() const { return m_services; }
    int Builds() const { return m_builds; }
    int Restocks() const { return m_restocks; }
    int Repairs() const { return m_repairs; }

private:
    struct MouseStep {
        int x;
        int y;
        bool down;
    };
    using Point = std::pair<int, int>;

    void Click(Point at);
    void Drag(Point from, Point to);
    void Wait(int frames);

    // Each answers true when it started a gesture. PlayLevel asks the level's own in their order.
    bool PlayLevel();
    bool CloseDialogs();
    bool DropCarInHand();
    bool PlayTutorial();
    bool Repair();
    bool Restock();
    bool PlayRace();
    bool MoveParkedCar();
    bool ServeQueueCar();
    bool Build();
    bool LeaveBuildMode();
    bool LeaveLevelEnd();

    // Where a text was drawn this frame (a button's caption); none when not drawn.
    std::optional<Point> TextAt(const std::wstring& text) const;
    // Where the last sprite of that name was drawn, its middle; none when not drawn.
    std::optional<Point> SpriteMiddle(const std::wstring& name) const;
    bool ClickCaption(int vocabularyEntry);

    // The middle of a place's hit outline; none before the station view measured it.
    static std::optional<Point> PlaceMiddle(int place);
    // A free place where a car of that kind can be served its task; -1 none.
    static int FreePlaceFor(int car, int task);
    // Whether a car that can be taken up stands under (x, y).
    static bool UnderCar(int x, int y);
    // Where to click a plot so that it, not a neighbour, takes the click; none when it is all covered.
    static std::optional<Point> PlotSpot(int plot);
    // The offered kind to build next and the plot for it, when money allows.
    bool WantedBuild(int& kind, int& plot) const;

    PlayerMouse& m_mouse;
    PlayerView m_view;
    RaceStyle m_raceStyle;
    std::deque<MouseStep> m_steps;
    int m_services = 0;
    int m_builds = 0;
    int m_restocks = 0;
    int m_repairs = 0;
    int m_buildCooldown = 0;  // frames before the next attempt to build
    int m_wantedKind = -1;    // the kind a build under way is for
    int m_pitWait = 0;        // frames before the next pit stop
};

}  // namespace testsupport
