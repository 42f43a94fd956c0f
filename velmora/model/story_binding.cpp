// The Lua class "Story": every method scripts may call, each under its name, in one list grouped by area:
// the flags, level, money, message, race and audio methods first, then the station, cars, road, bonuses,
// effects and weather.
#include "model/story_binding.h"

#include <string>

#include <luabind/exception_handler.hpp>
#include <luabind/luabind.hpp>

#include "app/script/script_globals.h"
#include "app/script/script_host.h"
#include "model/script_error.h"
#include "model/story.h"

// An int argument of a Story method as a script passes it: a Lua number that must name an int.
struct ScriptInt {
    int value;
    operator int() const { return value; }
};

// A string argument of a Story method as a script passes it: at most Limit bytes.
template <std::size_t Limit> struct ScriptString {
    std::string value;
    operator const std::string&() const { return value; }
};
// Text only logged, and names the game keeps.
using ScriptText = ScriptString<kMaxScriptText>;
using ScriptName = ScriptString<kMaxScriptName>;

namespace luabind {
// Truncates toward zero like the plain int conversion, but raises a Lua error for NaN, infinities and
// numbers beyond the int range instead of wrapping them into valid indices.
template <> struct default_converter<ScriptInt> : native_converter_base<ScriptInt> {
    static int compute_score(lua_State* state, int index) { return lua_type(state, index) == LUA_TNUMBER ? 0 : -1; }
    ScriptInt from(lua_State* state, int index) { return {CheckedScriptInt(lua_tonumber(state, index))}; }
    void to(lua_State* state, ScriptInt value) { lua_pushinteger(state, value.value); }
};
// Takes what the plain string conversion takes, but raises a Lua error for a string over its limit.
template <std::size_t Limit>
struct default_converter<ScriptString<Limit>> : native_converter_base<ScriptString<Limit>> {
    static int compute_score(lua_State* state, int index) { return lua_type(state, index) == LUA_TSTRING ? 0 : -1; }
    ScriptString<Limit> from(lua_State* state, int index)
    {
        std::size_t length = 0;
        const char* text = lua_tolstring(state, index, &length);
        return {CheckedScriptText(text, length, Limit)};
    }
    void to(lua_State* state, const ScriptString<Limit>& text)
    {
        lua_pushlstring(state, text.value.data(), text.value.size());
    }
};
}  // namespace luabind

namespace {

// A Story method as bound for scripts: the same call with every int parameter taken as a ScriptInt and
// every string parameter as a ScriptName (Story:Log's as a ScriptText).
template <class T> struct ScriptParameter {
    using type = T;
};
template <> struct ScriptParameter<int> {
    using type = ScriptInt;
};
template <> struct ScriptParameter<const std::string&> {
    using type = ScriptName;
};
template <auto Method> struct ScriptMethod;
template <class R, class... A, R (Story::*Method)(A...)> struct ScriptMethod<Method> {
    static R Call(Story& story, typename ScriptParameter<A>::type... args) { return (story.*Method)(args...); }
};
template <class R, class... A, R (Story::*Method)(A...) const> struct ScriptMethod<Method> {
    static R Call(Story& story, typename ScriptParameter<A>::type... args) { return (story.*Method)(args...); }
};
template <auto Method> constexpr auto Checked = &ScriptMethod<Method>::Call;

// Scripts may call it; it does nothing.
void DebugPrint(ScriptText) { }

// Story:Log takes text up to kMaxScriptText, which the log cuts.
void LogText(Story& story, ScriptText text) { story.Log(text); }

// A bad argument from a script becomes a Lua error with the method's own message.
void PushArgumentError(lua_State* state, const ScriptArgumentError& error) { lua_pushstring(state, error.what()); }

void PushStory(lua_State* state, const boost::any& value)
{
    luabind::object(state, boost::any_cast<Story*>(value)).push(state);
}

}  // namespace

void Story::RegisterLuaClass(lua_State* state)
{
    luabind::open(state);
    // luabind keeps one list of exception handlers for all states.
    static const bool handlerRegistered
        = (luabind::register_exception_handler<ScriptArgumentError>(&PushArgumentError), true);
    (void)handlerRegistered;

    // No constructor is bound: scripts use the global "Story".
    luabind::class_<Story> story("Story");

    // Flags and script services.
    story.def("SetFlag", Checked<&Story::SetFlagForScript>);
    story.def("RemoveFlag", Checked<&Story::RemoveFlag>);
    story.def("FlagPresent", Checked<&Story::FlagPresent>);
    story.def("LastFlag", Checked<&Story::LastFlag>);
    story.def("Log", &LogText);
    story.def("GetLanguage", Checked<&Story::GetLanguage>);
    story.def("GetDifficult", Checked<&Story::GetDifficult>);

    // Level state and time.
    story.def("SetState", Checked<&Story::SetState>);
    story.def("GetLevel", Checked<&Story::GetLevel>);
    story.def("GetModus", Checked<&Story::GetModus>);
    story.def("SetTimeForLevel", Checked<&Story::SetTimeForLevel>);
    story.def("GetTimeForLevel", Checked<&Story::GetTimeForLevel>);
    story.def("GetTotalTimerForLevel", Checked<&Story::GetTotalTimerForLevel>);
    story.def("GetCurrTime", Checked<&Story::GetCurrTime>);
    story.def("GetCurrentTimerForLevel", Checked<&Story::GetCurrentTimerForLevel>);
    story.def("GetTimeLimit", Checked<&Story::GetTimeLimit>);
    story.def("Pause", Checked<&Story::Pause>);
    story.def("Brutal", Checked<&Story::Brutal>);
    story.def("SetTaskCongratulation", Checked<&Story::SetTaskCongratulation>);
    story.def("TestToplivo", Checked<&Story::TestToplivo>);
    story.def("SetBoden", Checked<&Story::SetBoden>);
    story.def("GetBoden", Checked<&Story::GetBoden>);
    story.def("ChangeBoden", Checked<&Story::ChangeBoden>);

    // Money, prices, resources, parameters, counters and awards.
    story.def("GetMoney", Checked<&Story::GetMoney>);
    story.def("SetMoney", Checked<&Story::SetMoney>);
    story.def("SetPrice", Checked<&Story::SetPrice>);
    story.def("SetConcurentPrice", Checked<&Story::SetConcurentPrice>);
    story.def("GetResource", Checked<&Story::GetResource>);
    story.def("SetResource", Checked<&Story::SetResource>);
    story.def("GetReservoar", Checked<&Story::GetReservoar>);
    story.def("SetReservoar", Checked<&Story::SetReservoar>);
    story.def("GetParameters", Checked<&Story::GetParameters>);
    story.def("AddToParameters", Checked<&Story::AddToParameters>);
    story.def("SaveCounter", Checked<&Story::SaveCounter>);
    story.def("AddAward", Checked<&Story::AddAward>);

    // Messages of the HUD task list.
    story.def("SetMessage", Checked<&Story::SetMessage>);
    story.def("ActivateMessageStatus", Checked<&Story::ActivateMessageStatus>);
    story.def("GetMessageStatus", Checked<&Story::GetMessageStatus>);
    story.def("GetMessageTarget", Checked<&Story::GetMessageTarget>);
    story.def("GetMessageReal", Checked<&Story::GetMessageReal>);
    story.def("GetActive", Checked<&Story::GetActive>);
    story.def("GetActiveParam", Checked<&Story::GetActiveParam>);

    // Race levels.
    story.def("SetRound", Checked<&Story::SetRound>);
    story.def("SetMesto", Checked<&Story::SetMesto>);
    story.def("GetMesto", Checked<&Story::GetMesto>);
    story.def("ChangeMesto", Checked<&Story::ChangeMesto>);
    story.def("GetCurrentPoints", Checked<&Story::GetCurrentPoints>);
    story.def("MaxPoints", Checked<&Story::MaxPoints>);
    story.def("SetSpeedForPoints", Checked<&Story::SetSpeedForPoints>);
    story.def("GetXBonus", Checked<&Story::GetXBonus>);
    story.def("GetXSuperBonus", Checked<&Story::GetXSuperBonus>);

    // Music and sound.
    story.def("StartMusic", Checked<&Story::StartMusic>);
    story.def("MusicPlay", Checked<&Story::MusicPlay>);
    story.def("StopMusic", Checked<&Story::StopMusic>);
    story.def("StartSound", Checked<&Story::StartSound>);

    // Place catalogue and places.
    story.def("AddPlace", Checked<&Story::AddPlace>);
    story.def("AddBonusPlace", Checked<&Story::AddBonusPlace>);
    story.def("SetOffsetForAuto", Checked<&Story::SetOffsetForAuto>);
    story.def("SetObjectOffsets", Checked<&Story::SetObjectOffsets>);
    story.def("CreatePlace", Checked<&Story::CreatePlace>);
    story.def("AddMyOver", Checked<&Story::AddMyOver>);
    story.def("ClearPlaces", Checked<&Story::ClearPlaces>);
    story.def("PlaceTexture", Checked<&Story::PlaceTexture>);
    story.def("SetPersonal", Checked<&Story::SetPersonal>);
    story.def("SetPlaceProperty", Checked<&Story::SetPlaceProperty>);
    story.def("GetPlaceProperty", Checked<&Story::GetPlaceProperty>);
    story.def("SetStatePlace", Checked<&Story::SetStatePlace>);
    story.def("GetStatePlace", Checked<&Story::GetStatePlace>);
    story.def("GetPlace", Checked<&Story::GetPlace>);
    story.def("GetPlaceCounter", Checked<&Story::GetPlaceCounter>);
    story.def("CounterNotBadStation", Checked<&Story::CounterNotBadStation>);
    story.def("ExistWorkPlace", Checked<&Story::ExistWorkPlace>);
    story.def("GetPlaceForRepaire", Checked<&Story::GetPlaceForRepaire>);
    story.def("SetNumberForBuild", Checked<&Story::SetNumberForBuild>);

    // Foundations, floor and overlays.
    story.def("AddFundament", Checked<&Story::AddFundament>);
    story.def("CreateFundament", Checked<&Story::CreateFundament>);
    story.def("ClearFundament", Checked<&Story::ClearFundament>);
    story.def("AddBody", Checked<&Story::AddBody>);
    story.def("AddMyBody", Checked<&Story::AddMyBody>);
    story.def("AddOver", Checked<&Story::AddOver>);
    story.def("AddSuperOver", Checked<&Story::AddSuperOver>);

    // Upgrades.
    story.def("AddUpgrade", Checked<&Story::AddUpgrade>);
    story.def("ChangePriceForUpgrade", Checked<&Story::ChangePriceForUpgrade>);
    story.def("ExistUpgrade", Checked<&Story::ExistUpgrade>);
    story.def("GetCurrentUpgrade", Checked<&Story::GetCurrentUpgrade>);

    // Car models.
    story.def("AddAuto", Checked<&Story::AddAuto>);
    story.def("SetAutoParameters", Checked<&Story::SetAutoParameters>);
    story.def("SetAutoClass", Checked<&Story::SetAutoClass>);
    story.def("GetAutoClass", Checked<&Story::GetAutoClass>);
    story.def("GetBakAuto", Checked<&Story::GetBakAuto>);
    story.def("GetPersonAuto", Checked<&Story::GetPersonAuto>);
    story.def("GetRandomAuto", Checked<&Story::GetRandomAuto>);
    story.def("GetRandomAutoByTyp", Checked<&Story::GetRandomAutoByTyp>);
    story.def("GetRandomAutoAutobahn", Checked<&Story::GetRandomAutoAutobahn>);

    // Queue slots and tasks.
    story.def("SetStackCoordinateAndDirection", Checked<&Story::SetStackCoordinateAndDirection>);
    story.def("SetPathCoordinate", Checked<&Story::SetPathCoordinate>);
    story.def("SetCoordinateAngar", Checked<&Story::SetCoordinateAngar>);
    story.def("AddToStack", Checked<&Story::AddToStack>);
    story.def("AddToInput", Checked<&Story::AddToInput>);
    story.def("ClearStack", Checked<&Story::ClearStack>);
    story.def("StackFree", Checked<&Story::StackFree>);
    story.def("GetAutoFromStack", Checked<&Story::GetAutoFromStack>);
    story.def("ClearTaskList", Checked<&Story::ClearTaskList>);
    story.def("AddToTaskList", Checked<&Story::AddToTaskList>);
    story.def("GetCurrentStack", Checked<&Story::GetCurrentStack>);

    // Cars at the station and service results.
    story.def("ClearAutoInStation", Checked<&Story::ClearAutoInStation>);
    story.def("MouseAsAuto", Checked<&Story::MouseAsAuto>);
    story.def("GetWorkingAuto", Checked<&Story::GetWorkingAuto>);
    story.def("GetWorkingPlace", Checked<&Story::GetWorkingPlace>);
    story.def("GetNeededPlace", Checked<&Story::GetNeededPlace>);
    story.def("GetCurrentTask", Checked<&Story::GetCurrentTask>);
    story.def("GetX", Checked<&Story::GetX>);
    story.def("GetY", Checked<&Story::GetY>);
    story.def("GetPatience", Checked<&Story::GetPatience>);
    story.def("SetProcessTimeInStation", Checked<&Story::SetProcessTimeInStation>);
    story.def("GetProcessTimeInStation", Checked<&Story::GetProcessTimeInStation>);
    story.def("SetProcessTimeInStack", Checked<&Story::SetProcessTimeInStack>);
    story.def("GetProcessTimeInStack", Checked<&Story::GetProcessTimeInStack>);
    story.def("SetSpeedToFromStation", Checked<&Story::SetSpeedToFromStation>);
    story.def("SpeedAnimationProcess", Checked<&Story::SpeedAnimationProcess>);
    story.def("SetSpeedIcon", Checked<&Story::SetSpeedIcon>);

    // Road and exits.
    story.def("SetAutoBahn", Checked<&Story::SetAutoBahn>);
    story.def("SetAutoBahnPoints", Checked<&Story::SetAutoBahnPoints>);
    story.def("SetAutoBahnSpeed", Checked<&Story::SetAutoBahnSpeed>);
    story.def("SetAutoBahnMoveStep", Checked<&Story::SetAutoBahnMoveStep>);
    story.def("SetAutobahnDelay", Checked<&Story::SetAutobahnDelay>);
    story.def("AddTransportToAutobahn", Checked<&Story::AddTransportToAutobahn>);
    story.def("PathInStack", Checked<&Story::PathInStack>);
    story.def("ClearTransport", Checked<&Story::ClearTransport>);
    story.def("SetOutXY", Checked<&Story::SetOutXY>);
    story.def("SetOutPathX", Checked<&Story::SetOutPathX>);
    story.def("SetOutPathY", Checked<&Story::SetOutPathY>);
    story.def("SetOutPathDirection", Checked<&Story::SetOutPathDirection>);

    // Bonuses.
    story.def("AddBonus", Checked<&Story::AddBonus>);
    story.def("AddMyBonus", Checked<&Story::AddMyBonus>);
    story.def("GetMyBonus", Checked<&Story::GetMyBonus>);
    story.def("DeleteMyBonus", Checked<&Story::DeleteMyBonus>);

    // Effects.
    story.def("CreateEffects", Checked<&Story::CreateEffects>);
    story.def("EffectTextureExt", Checked<&Story::EffectTextureExt>);
    story.def("CreateMyEffects", Checked<&Story::CreateMyEffects>);
    story.def("ActiveEffects", Checked<&Story::ActiveEffects>);
    story.def("DeleteMyEffects", Checked<&Story::DeleteMyEffects>);
    story.def("StartSmoke", Checked<&Story::StartSmoke>);

    // Weather.
    story.def("StartRain", Checked<&Story::StartRain>);
    story.def("StopRain", Checked<&Story::StopRain>);
    story.def("SetSpeedRain", Checked<&Story::SetSpeedRain>);
    story.def("StartSnow", Checked<&Story::StartSnow>);
    story.def("AddSnow", Checked<&Story::AddSnow>);
    story.def("MinusSnow", Checked<&Story::MinusSnow>);
    story.def("StopSnow", Checked<&Story::StopSnow>);
    story.def("SetSpeedSnow", Checked<&Story::SetSpeedSnow>);

    luabind::module(state)[story];
    luabind::module(state)[luabind::def("DebugPrint", &DebugPrint)];
}

namespace ScriptGlobals {

bool RegisterStory(Story* story)
{
    lua_State* state = Script::MainState();
    if (!state)
        return false;
    RegisterType(typeid(Story*), &PushStory);
    PushEntry(state, "Story", story);
    Set("Story", story);
    return true;
}

}  // namespace ScriptGlobals
