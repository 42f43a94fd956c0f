/*
 * Runs the level editor's tools on GameData for one frame without drawing. Each Edit method
 * gathers a box per editable item, measured through a SpriteSize query, and hands the boxes to
 * EditPicked. EditPicked picks the first box under the mouse, then removes its item on a click or
 * moves it by the arrow keys, through callbacks that name the item by its list index. The Place
 * methods build the follower for the current palette choice and add the item to GameData on a
 * click. Clicks and arrow keys are GameData latches that the methods clear as they take them.
 */
#include "scene/level_editor_tools.h"

#include "model/game_data.h"
#include "scene/place_corner.h"

namespace Scene {
namespace {

// A box of the sprite's measured size, from (x, y); a missing sprite gives a zero-size box at that
// point.
EditorBox BoxAt(int x, int y, const SpriteSize& size, const std::string& image)
{
    int w = 0, h = 0;
    size(image, &w, &h);
    return {x, y, x + w, y + h};
}

// Rejects negative indices before the size comparison, so a choice of -1 means no choice.
bool InRange(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

// Moves an item of a list that keeps no order by the given step.
template <class Record> void Nudge(std::vector<Record>& list, int index, int dx, int dy)
{
    // Changes the position fields only, with no GameData call; the index must be valid.
    Record& item = list[static_cast<std::size_t>(index)];
    item.X += dx;
    item.Y += dy;
}

}  // namespace

int LevelEditorTools::Pick(const std::vector<EditorBox>& boxes, const EditorMouse& mouse) const
{
    // No pick while the mouse is over the palette strip, so clicks on the strip never delete
    // objects under it.
    if (m_data.MouseOverEditorStrip || !mouse.Hits)
        return -1;
    // Overlapping boxes resolve to the earliest in list order.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].Contains(mouse.X, mouse.Y))
            return static_cast<int>(i);
    return -1;
}

bool LevelEditorTools::TakeClick()
{
    if (!m_data.MouseClicked)
        return false;
    m_data.ConsumeClick();
    return true;
}

void LevelEditorTools::TakeArrows(int* dx, int* dy)
{
    *dx = *dy = 0;
    // Reads a latch and clears it, so each key press moves an item once.
    auto take = [](bool& latch) {
        const bool set = latch;
        latch = false;
        return set;
    };
    // Up and down latched together cancel out to dy 0; likewise for left and right.
    if (take(m_data.KeyUp))
        --*dy;
    if (take(m_data.KeyDown))
        ++*dy;
    if (take(m_data.KeyRight))
        ++*dx;
    if (take(m_data.KeyLeft))
        --*dx;
}

std::string LevelEditorTools::FloorPrefix() const { return m_data.BodenType == 2 ? "2" : ""; }

void LevelEditorTools::EditPicked(EditorPick& pick, const EditorMouse& mouse, const std::vector<int>& listIndex,
    const std::function<void(int index)>& remove, const std::function<void(int index, int dx, int dy)>& move)
{
    pick.Picked = Pick(pick.Boxes, mouse);
    if (pick.Picked < 0)
        return;
    // Example: listIndex {3, 7} and picked box 1 name item 7 of the edited list.
    const int index = listIndex.empty() ? pick.Picked : listIndex[static_cast<std::size_t>(pick.Picked)];
    // A click removes the item and leaves any arrow latches set for a later frame.
    if (TakeClick()) {
        remove(index);
        return;
    }
    int dx = 0, dy = 0;
    // Arrow latches are taken only while an item is picked; otherwise they stay set.
    TakeArrows(&dx, &dy);
    if (dx != 0 || dy != 0)
        move(index, dx, dy);
}

EditorPick LevelEditorTools::EditPlaces(const EditorMouse& mouse, const SpriteSize& set3)
{
    EditorPick pick;
    std::vector<int> indices;
    for (std::size_t i = 0; i < m_data.Places.size(); ++i) {
        PlaceRecord& place = m_data.Places[i];
        // Only station places are edited here; the others belong to EditObjects.
        if (!place.IsStationPlace())
            continue;
        const EditorBox box = BoxAt(PlaceImageX(place), PlaceImageY(place), set3, place.Texture + "_on.png");
        // The measured size is written back into the place on every frame.
        place.SpriteWidth = box.Right - box.Left;
        place.SpriteHeight = box.Bottom - box.Top;
        pick.Boxes.push_back(box);
        indices.push_back(static_cast<int>(i));
    }
    EditPicked(
        pick, mouse, indices, [this](int index) { m_data.EditorDeletePlace(index); },
        [this](int index, int dx, int dy) {
            // The sprite moves against the place: its origin is the place's position less the offset.
            PlaceRecord& place = m_data.Places[static_cast<std::size_t>(index)];
            // Example: dx 1 lowers ObjectOffsetX by 1, which moves the sprite one pixel right.
            place.ObjectOffsetX -= dx;
            place.ObjectOffsetY -= dy;
            place.EditorMark = true;
        });
    return pick;
}

EditorPick LevelEditorTools::EditObjects(const EditorMouse& mouse, const SpriteSize& set5)
{
    EditorPick pick;
    std::vector<int> indices;
    for (std::size_t i = 0; i < m_data.Places.size(); ++i) {
        const PlaceRecord& object = m_data.Places[i];
        // Free-standing objects: every place that is not a station place.
        if (object.IsStationPlace())
            continue;
        pick.Boxes.push_back(BoxAt(object.X, object.Y, set5, object.Texture + ".png"));
        indices.push_back(static_cast<int>(i));
    }
    EditPicked(
        pick, mouse, indices, [this](int index) { m_data.RemovePlace(index); },
        [this](int index, int dx, int dy) {
            const PlaceRecord& object = m_data.Places[static_cast<std::size_t>(index)];
            // Moves through GameData::MovePlace, unlike foundations and tiles, which are nudged in
            // place.
            m_data.MovePlace(index, object.X + dx, object.Y + dy);
        });
    return pick;
}

EditorPick LevelEditorTools::EditFundaments(const EditorMouse& mouse, const SpriteSize& set3)
{
    EditorPick pick;
    std::vector<int> indices;
    for (std::size_t i = 0; i < m_data.Fundaments.size(); ++i) {
        const FundamentRecord& plot = m_data.Fundaments[i];
        // Only foundations still holding -1 are editable; a foundation that a placed object has
        // marked with its type id is skipped.
        if (plot.Value != -1)
            continue;
        pick.Boxes.push_back(BoxAt(plot.X, plot.Y, set3, plot.Texture + "_on.png"));
        indices.push_back(static_cast<int>(i));
    }
    EditPicked(
        pick, mouse, indices, [this](int index) { m_data.RemoveFundament(index); },
        [this](int index, int dx, int dy) { Nudge(m_data.Fundaments, index, dx, dy); });
    return pick;
}

EditorPick LevelEditorTools::EditOverlays(const EditorMouse& mouse, const SpriteSize& set5)
{
    EditorPick pick;
    for (const TileRecord& over : m_data.SuperOvers)
        pick.Boxes.push_back(BoxAt(over.X, over.Y, set5, over.Name + ".png"));
    // The empty listIndex means box k is overlay k.
    EditPicked(
        pick, mouse, {}, [this](int index) { m_data.RemoveSuperOver(index); },
        [this](int index, int dx, int dy) {
            const TileRecord& over = m_data.SuperOvers[static_cast<std::size_t>(index)];
            m_data.MoveSuperOver(index, over.X + dx, over.Y + dy);
        });
    return pick;
}

EditorPick LevelEditorTools::EditTiles(const EditorMouse& mouse, const SpriteSize& set3)
{
    EditorPick pick;
    const std::string prefix = FloorPrefix();
    // Every tile gets a box, with the floor prefix in its image name.
    for (const TileRecord& tile : m_data.Boden)
        pick.Boxes.push_back(BoxAt(tile.X, tile.Y, set3, prefix + tile.Name + ".png"));
    EditPicked(
        pick, mouse, {}, [this](int index) { m_data.RemoveBodenTile(index); },
        [this](int index, int dx, int dy) { Nudge(m_data.Boden, index, dx, dy); });
    return pick;
}

EditorFollower LevelEditorTools::PlaceChosenObject(const EditorMouse& mouse, const SpriteSize& set3)
{
    EditorFollower follower;
    const int mx = mouse.X, my = mouse.Y;
    // Example: mouse (400, 300) gives (280, 180).
    const int atX = mx - kFollowOffset, atY = my - kFollowOffset;
    switch (m_data.EditorMode) {
    case 0: {
        const int choice = m_data.EditorPlaceChoice;
        if (!InRange(choice, m_data.PlaceTypes.size()))
            return follower;
        const PlaceType type = m_data.PlaceTypes[static_cast<std::size_t>(choice)];
        // The follower is drawn at the place's sprite origin, shifted back by the type's object
        // offset.
        follower = {true, type.Texture + "_on.png", 3, atX - type.ObjectOffsetX, atY - type.ObjectOffsetY};
        if (!TakeClick())
            return follower;
        // The follower's sprite size doubles as each foundation's hit box below.
        int w = 0, h = 0;
        set3(follower.Image, &w, &h);
        // The click is taken even when no foundation is under the mouse. Every foundation whose
        // box holds the mouse gets a place, at the foundation's own position.
        for (std::size_t i = 0; i < m_data.Fundaments.size(); ++i) {
            const FundamentRecord plot = m_data.Fundaments[i];
            if (!mouse.Hits || !EditorBox {plot.X, plot.Y, plot.X + w, plot.Y + h}.Contains(mx, my))
                continue;
            m_data.CreatePlace(type.Id, plot.X, plot.Y, type.Direction, type.Price);
            // Holding the type id takes the foundation out of EditFundaments, which edits only
            // value -1.
            m_data.Fundaments[i].Value = type.Id;
            m_data.KeyShift = false;
        }
        return follower;
    }
    case 2:
    case 4: {
        const int choice = m_data.EditorOverChoice;
        if (!InRange(choice, m_data.OverTextures.size()))
            return follower;
        const TextureEntry over = m_data.OverTextures[static_cast<std::size_t>(choice)];
        follower = {true, over.Name + ".png", 5, atX, atY};
        if (!TakeClick())
            return follower;
        m_data.KeyShift = false;
        // Mode 2 adds a free-standing place with direction and price 0; mode 4 adds an overlay
        // tile.
        if (m_data.EditorMode == 2)
            m_data.CreatePlace(over.Id, atX, atY, 0, 0);
        else
            m_data.AddSuperOverTile(over.Id, atX, atY);
        return follower;
    }
    case 3: {
        const int choice = m_data.EditorFundamentChoice;
        if (!InRange(choice, m_data.FundamentTypes.size()))
            return follower;
        const FundamentType type = m_data.FundamentTypes[static_cast<std::size_t>(choice)];
        follower = {true, FloorPrefix() + type.Texture + "_on.png", 3, atX, atY};
        if (!TakeClick())
            return follower;
        m_data.KeyShift = false;
        // A new foundation starts free (value -1).
        m_data.CreateFundament(type.Id, atX, atY, type.Direction, -1);
        return follower;
    }
    // Mode 1 is handled by PlaceChosenTile; here it and any other mode give no follower.
    default: return follower;
    }
}

EditorFollower LevelEditorTools::PlaceChosenTile(const EditorMouse& mouse, const SpriteSize& set3)
{
    const int choice = m_data.EditorTileChoice;
    if (!InRange(choice, m_data.BodyTextures.size()))
        return {};
    const TextureEntry tile = m_data.BodyTextures[static_cast<std::size_t>(choice)];
    const std::string image = FloorPrefix() + tile.Name + ".png";
    int w = 0, h = 0;
    set3(image, &w, &h);
    // Example: a 64 by 32 tile with the mouse at (300, 200) gives (268, 184).
    const EditorFollower follower {true, image, 3, mouse.X - w / 2, mouse.Y - h / 2};
    if (TakeClick()) {
        m_data.KeyShift = false;
        // The tile is laid where the follower is drawn, so it lands exactly under the preview.
        m_data.AddBodyTile(tile.Id, follower.X, follower.Y);
    }
    return follower;
}

}  // namespace Scene
