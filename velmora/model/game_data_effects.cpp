// The catalogue of animated effects, the running effects, and the stars of the level end.
#include <algorithm>

#include "app/random.h"
#include "model/first_match.h"
#include "model/game_data.h"
#include "model/saturating.h"

namespace {
constexpr int kStarCount = 50;
constexpr int kSmokeKind = 20;  // the smoke effect over a place
constexpr float kSmokeSecondsPerFrame = 0.05f;
constexpr int kSmokeOffsetX = 30;
constexpr int kSmokeOffsetY = -30;
}  // namespace

void GameData::AddEffectType(int kind, const std::string& texture, int frames, int valueA, int valueB)
{
    // A full catalogue ignores the new type.
    if (EffectTypes.size() >= kMaxCatalogueEntries)
        return;
    EffectType type;
    type.Kind = kind;
    type.Texture = texture;
    type.Frames = frames;
    type.ValueA = valueA;
    type.ValueB = valueB;
    EffectTypes.push_back(std::move(type));
}

void GameData::SetEffectTextureExt(int kind, const std::string& extension)
{
    // Only the first type of that kind receives the extension.
    if (EffectType* type = FirstMatch(EffectTypes, [kind](const EffectType& t) { return t.Kind == kind; }))
        type->Extension = extension;
}

// Returns 0 when started, and 1 when an identical effect is already running or the list is full.
// An unknown kind returns the catalogue's size.
int GameData::StartEffect(int id, int kind, int count, float secondsPerFrame, int x, int y)
{
    // One instance per id, kind and position.
    const bool running = FirstMatch(MyEffects, [&](const MyEffectRecord& e) {
        return e.Kind == kind && e.Id == id && e.X == x && e.Y == y;
    }) != nullptr;
    if (running)
        return 1;
    const EffectType* type = FirstMatch(EffectTypes, [kind](const EffectType& t) { return t.Kind == kind; });
    if (!type)
        return static_cast<int>(EffectTypes.size());
    if (MyEffects.size() >= kMaxStationItems)
        return 1;

    MyEffectRecord effect;
    effect.Kind = kind;
    effect.Id = id;
    effect.Count = count;
    effect.X = x;
    effect.Y = y;
    // The seconds-per-frame value is kept in the Scale field.
    effect.Scale = secondsPerFrame;
    effect.Frames = type->Frames;
    effect.Texture = type->Texture;
    effect.Extension = type->Extension;
    effect.ValueA = type->ValueA;
    effect.ValueB = type->ValueB;
    effect.Frame = 0;
    effect.Timer.Restart();
    MyEffects.push_back(std::move(effect));
    return 0;
}

bool GameData::StartSmoke(int place)
{
    if (!IsPlaceIndex(place))
        return false;
    const PlaceRecord& target = Places[place];
    const auto [x, y] = SmokeSpot(target);
    // The place's Type serves as the effect id, so one place cannot smoke twice, while places
    // elsewhere can. StartEffect's result is ignored, so true only means the index was valid.
    StartEffect(target.Type, kSmokeKind, 1, kSmokeSecondsPerFrame, x, y);
    return true;
}

std::pair<int, int> GameData::SmokeSpot(const PlaceRecord& place)
{
    // Saturating additions keep a place near the int limits from wrapping around.
    return {SaturatingAdd(place.X, kSmokeOffsetX), SaturatingAdd(place.Y, kSmokeOffsetY)};
}

int GameData::ActiveEffectCount(int kind) const
{
    return static_cast<int>(
        std::count_if(MyEffects.begin(), MyEffects.end(), [kind](const MyEffectRecord& e) { return e.Kind == kind; }));
}

void GameData::CreateStars()
{
    // Earlier stars are discarded, so each call yields a fresh set of 50.
    Stars.clear();
    cRandom& random = GameRandom();
    for (int index = 0; index < kStarCount; ++index) {
        StarRecord star;
        star.Index = index;
        // Below(100) above 49 holds for 50 of its 100 values, so the star images split about
        // evenly.
        star.Image = random.Below(100) > 49 ? L"star0200" : L"star0100";
        star.LastFrame = 60;
        // Stars land at x 10..1009 and y 30..529.
        star.X = 10 + random.Below(1000);
        star.Y = 30 + random.Below(500);
        star.Frame = 0;
        star.FrameInterval = 0.01;
        // Start delays grow by 0.01 s per star, from 0.5 s to 0.99 s, so the stars appear one
        // after another.
        star.StartDelay = 0.5 + index * 0.01;
        star.Timer.Restart();
        Stars.push_back(std::move(star));
    }
    StarTimer.Restart();
}
