// The level editor's tools in debug mode, apart from their drawing: the pick-and-edit tools (the first
// object under the mouse is picked; a click deletes it, the arrow keys nudge it by a pixel) and the
// placing tools (a click adds the palette's chosen entry at the mouse). The screens measure sprites
// through the given size query and draw the outlines and the follower each tool reports.
#pragma once

#include <functional>
#include <string>
#include <vector>

class GameData;

namespace Scene {

// A rectangle whose edges both belong to it, as the screens' mouse test takes them.
struct EditorBox {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Contains(int x, int y) const { return Left <= x && x <= Right && Top <= y && y <= Bottom; }
};

// The mouse of the frame; Hits is false while the cursor's lock forbids hits.
struct EditorMouse {
    int X = 0;
    int Y = 0;
    bool Hits = true;
};

// The size of a sprite of an image set by name; 0 by 0 when it is missing.
using SpriteSize = std::function<void(const std::string& name, int* width, int* height)>;

// What a pick-and-edit tool shows: the box of every object it considered, in list order, and which of
// them was picked (yellow; the others red); -1 when none.
struct EditorPick {
    std::vector<EditorBox> Boxes;
    int Picked = -1;
};

// The image a placing tool draws at the mouse, from set 3 or set 5.
struct EditorFollower {
    bool Shown = false;
    std::string Image;
    int Set = 3;
    int X = 0;
    int Y = 0;
};

class LevelEditorTools {
public:
    // Places of types from 100 on are free-standing objects; a placed object follows the mouse this far
    // up and left of it.
    static constexpr int kFollowOffset = 120;

    explicit LevelEditorTools(GameData& data)
        : m_data(data)
    {
    }

    // Mode 0: station places by their idle sprite (set 3) at the sprite origin; the measured size is kept
    // in the place. The arrow keys move the sprite against the place (its object offset) and mark it.
    EditorPick EditPlaces(const EditorMouse& mouse, const SpriteSize& set3);
    // Mode 2: free-standing objects by texture + ".png" (set 5).
    EditorPick EditObjects(const EditorMouse& mouse, const SpriteSize& set5);
    // Mode 3: free foundations (value -1) by texture + "_on.png" (set 3).
    EditorPick EditFundaments(const EditorMouse& mouse, const SpriteSize& set3);
    // Mode 4: overlays by name + ".png" (set 5).
    EditorPick EditOverlays(const EditorMouse& mouse, const SpriteSize& set5);
    // Mode 1: floor tiles by ("2" on floor cover 2) + name + ".png" (set 3).
    EditorPick EditTiles(const EditorMouse& mouse, const SpriteSize& set3);

    // Modes 0, 2, 3 and 4 with a palette choice: the chosen entry follows the mouse and a click adds it
    // (mode 0: a place on every foundation under the mouse, which then holds the place's type).
    EditorFollower PlaceChosenObject(const EditorMouse& mouse, const SpriteSize& set3);
    // Mode 1 with a tile chosen: the tile centred on the mouse; a click lays it.
    EditorFollower PlaceChosenTile(const EditorMouse& mouse, const SpriteSize& set3);

private:
    // The first box holding the mouse, unless the mouse is over the palette strip or hits are off.
    int Pick(const std::vector<EditorBox>& boxes, const EditorMouse& mouse) const;
    // Takes the frame's click; true when there was one.
    bool TakeClick();
    // Takes the arrow-key latches that are set: the pixel step right (x) and down (y) they ask for.
    void TakeArrows(int* dx, int* dy);
    // What the pick-and-edit tools share once their boxes are in the pick: the box under the mouse is
    // picked; a click removes its item, else the arrow keys move it. An item is named by its index in the
    // edited list, listIndex[k] for box k (empty: the boxes stand in list order, one per item).
    void EditPicked(EditorPick& pick, const EditorMouse& mouse, const std::vector<int>& listIndex,
        const std::function<void(int index)>& remove, const std::function<void(int index, int dx, int dy)>& move);
    // "2" on floor cover 2, for the floor and foundation images.
    std::string FloorPrefix() const;

    GameData& m_data;
};

}  // namespace Scene
