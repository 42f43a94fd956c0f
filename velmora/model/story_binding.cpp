// The Lua class "Story": every method scripts may call, each under its name, in one list grouped by area:
// the flags, level, money, message, race and audio methods first, then the station, cars, road, bonuses,
// effects and weather.
#include "model/story_binding.h"

#include <string>

#include <luabind/exception_handler.hpp>
#include <luabind/luabind.hpp>

#include "app/script_globals.h"
#include "app/script_host.h"
#include "model/script_error.h"
#include "model/story.h"

namespace {

// Scripts may call it; it does nothing.
void DebugPrint(const std::string&) { }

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
    story.def("SetFlag", &Story::SetFlag);
    story.def("RemoveFlag", &Story::RemoveFlag);
    story.def("FlagPresent", &Story::FlagPresent);
    story.def("LastFlag", &Story::LastFlag);
    story.def("Log", &Story::Log);
    story.def("GetLanguage", &Story::GetLanguage);
    story.def("GetDifficult", &Story::GetDifficult);

    // Level state and time.
    story.def("SetState", &Story::SetState);
    story.def("GetLevel", &Story::GetLevel);
    story.def("GetModus", &Story::GetModus);
    story.def("SetTimeForLevel", &Story::SetTimeForLevel);
    story.def("GetTimeForLevel", &Story::GetTimeForLevel);
    story.def("GetTotalTimerForLevel", &Story::GetTotalTimerForLevel);
    story.def("GetCurrTime", &Story::GetCurrTime);
    story.def("GetCurrentTimerForLevel", &Story::GetCurrentTimerForLevel);
    story.def("GetTimeLimit", &Story::GetTimeLimit);
    story.def("Pause", &Story::Pause);
    story.def("Brutal", &Story::Brutal);
    story.def("SetTaskCongratulation", &Story::SetTaskCongratulation);
    story.def("TestToplivo", &Story::TestToplivo);
    story.def("SetBoden", &Story::SetBoden);
    story.def("GetBoden", &Story::GetBoden);
    story.def("ChangeBoden", &Story::ChangeBoden);

    // Money, prices, resources, parameters, counters and awards.
    story.def("GetMoney", &Story::GetMoney);
    story.def("SetMoney", &Story::SetMoney);
    story.def("SetPrice", &Story::SetPrice);
    story.def("SetConcurentPrice", &Story::SetConcurentPrice);
    story.def("GetResource", &Story::GetResource);
    story.def("SetResource", &Story::SetResource);
    story.def("GetReservoar", &Story::GetReservoar);
    story.def("SetReservoar", &Story::SetReservoar);
    story.def("GetParameters", &Story::GetParameters);
    story.def("AddToParameters", &Story::AddToParameters);
    story.def("SaveCounter", &Story::SaveCounter);
    story.def("AddAward", &Story::AddAward);

    // Messages of the HUD task list.
    story.def("SetMessage", &Story::SetMessage);
    story.def("ActivateMessageStatus", &Story::ActivateMessageStatus);
    story.def("GetMessageStatus", &Story::GetMessageStatus);
    story.def("GetMessageTarget", &Story::GetMessageTarget);
    story.def("GetMessageReal", &Story::GetMessageReal);
    story.def("GetActive", &Story::GetActive);
    story.def("GetActiveParam", &Story::GetActiveParam);

    // Race levels.
    story.def("SetRound", &Story::SetRound);
    story.def("SetMesto", &Story::SetMesto);
    story.def("GetMesto", &Story::GetMesto);
    story.def("ChangeMesto", &Story::ChangeMesto);
    story.def("GetCurrentPoints", &Story::GetCurrentPoints);
    story.def("MaxPoints", &Story::MaxPoints);
    story.def("SetSpeedForPoints", &Story::SetSpeedForPoints);
    story.def("GetXBonus", &Story::GetXBonus);
    story.def("GetXSuperBonus", &Story::GetXSuperBonus);

    // Music and sound.
    story.def("StartMusic", &Story::StartMusic);
    story.def("MusicPlay", &Story::MusicPlay);
    story.def("StopMusic", &Story::StopMusic);
    story.def("StartSound", &Story::StartSound);

    // Place catalogue and places.
    story.def("AddPlace", &Story::AddPlace);
    story.def("AddBonusPlace", &Story::AddBonusPlace);
    story.def("SetOffsetForAuto", &Story::SetOffsetForAuto);
    story.def("SetObjectOffsets", &Story::SetObjectOffsets);
    story.def("CreatePlace", &Story::CreatePlace);
    story.def("AddMyOver", &Story::AddMyOver);
    story.def("ClearPlaces", &Story::ClearPlaces);
    story.def("PlaceTexture", &Story::PlaceTexture);
    story.def("SetPersonal", &Story::SetPersonal);
    story.def("SetPlaceProperty", &Story::SetPlaceProperty);
    story.def("GetPlaceProperty", &Story::GetPlaceProperty);
    story.def("SetStatePlace", &Story::SetStatePlace);
    story.def("GetStatePlace", &Story::GetStatePlace);
    story.def("GetPlace", &Story::GetPlace);
    story.def("GetPlaceCounter", &Story::GetPlaceCounter);
    story.def("CounterNotBadStation", &Story::CounterNotBadStation);
    story.def("ExistWorkPlace", &Story::ExistWorkPlace);
    story.def("GetPlaceForRepaire", &Story::GetPlaceForRepaire);
    story.def("SetNumberForBuild", &Story::SetNumberForBuild);

    // Foundations, floor and overlays.
    story.def("AddFundament", &Story::AddFundament);
    story.def("CreateFundament", &Story::CreateFundament);
    story.def("ClearFundament", &Story::ClearFundament);
    story.def("AddBody", &Story::AddBody);
    story.def("AddMyBody", &Story::AddMyBody);
    story.def("AddOver", &Story::AddOver);
    story.def("AddSuperOver", &Story::AddSuperOver);

    // Upgrades.
    story.def("AddUpgrade", &Story::AddUpgrade);
    story.def("ChangePriceForUpgrade", &Story::ChangePriceForUpgrade);
    story.def("ExistUpgrade", &Story::ExistUpgrade);
    story.def("GetCurrentUpgrade", &Story::GetCurrentUpgrade);

    // Car models.
    story.def("AddAuto", &Story::AddAuto);
    story.def("SetAutoParameters", &Story::SetAutoParameters);
    story.def("SetAutoClass", &Story::SetAutoClass);
    story.def("GetAutoClass", &Story::GetAutoClass);
    story.def("GetBakAuto", &Story::GetBakAuto);
    story.def("GetPersonAuto", &Story::GetPersonAuto);
    story.def("GetRandomAuto", &Story::GetRandomAuto);
    story.def("GetRandomAutoByTyp", &Story::GetRandomAutoByTyp);
    story.def("GetRandomAutoAutobahn", &Story::GetRandomAutoAutobahn);

    // Queue slots and tasks.
    story.def("SetStackCoordinateAndDirection", &Story::SetStackCoordinateAndDirection);
    story.def("SetPathCoordinate", &Story::SetPathCoordinate);
    story.def("SetCoordinateAngar", &Story::SetCoordinateAngar);
    story.def("AddToStack", &Story::AddToStack);
    story.def("AddToInput", &Story::AddToInput);
    story.def("ClearStack", &Story::ClearStack);
    story.def("StackFree", &Story::StackFree);
    story.def("GetAutoFromStack", &Story::GetAutoFromStack);
    story.def("ClearTaskList", &Story::ClearTaskList);
    story.def("AddToTaskList", &Story::AddToTaskList);
    story.def("GetCurrentStack", &Story::GetCurrentStack);

    // Cars at the station and service results.
    story.def("ClearAutoInStation", &Story::ClearAutoInStation);
    story.def("MouseAsAuto", &Story::MouseAsAuto);
    story.def("GetWorkingAuto", &Story::GetWorkingAuto);
    story.def("GetWorkingPlace", &Story::GetWorkingPlace);
    story.def("GetNeededPlace", &Story::GetNeededPlace);
    story.def("GetCurrentTask", &Story::GetCurrentTask);
    story.def("GetX", &Story::GetX);
    story.def("GetY", &Story::GetY);
    story.def("GetPatience", &Story::GetPatience);
    story.def("SetProcessTimeInStation", &Story::SetProcessTimeInStation);
    story.def("GetProcessTimeInStation", &Story::GetProcessTimeInStation);
    story.def("SetProcessTimeInStack", &Story::SetProcessTimeInStack);
    story.def("GetProcessTimeInStack", &Story::GetProcessTimeInStack);
    story.def("SetSpeedToFromStation", &Story::SetSpeedToFromStation);
    story.def("SpeedAnimationProcess", &Story::SpeedAnimationProcess);
    story.def("SetSpeedIcon", &Story::SetSpeedIcon);

    // Road and exits.
    story.def("SetAutoBahn", &Story::SetAutoBahn);
    story.def("SetAutoBahnPoints", &Story::SetAutoBahnPoints);
    story.def("SetAutoBahnSpeed", &Story::SetAutoBahnSpeed);
    story.def("SetAutoBahnMoveStep", &Story::SetAutoBahnMoveStep);
    story.def("SetAutobahnDelay", &Story::SetAutobahnDelay);
    story.def("AddTransportToAutobahn", &Story::AddTransportToAutobahn);
    story.def("PathInStack", &Story::PathInStack);
    story.def("ClearTransport", &Story::ClearTransport);
    story.def("SetOutXY", &Story::SetOutXY);
    story.def("SetOutPathX", &Story::SetOutPathX);
    story.def("SetOutPathY", &Story::SetOutPathY);
    story.def("SetOutPathDirection", &Story::SetOutPathDirection);

    // Bonuses.
    story.def("AddBonus", &Story::AddBonus);
    story.def("AddMyBonus", &Story::AddMyBonus);
    story.def("GetMyBonus", &Story::GetMyBonus);
    story.def("DeleteMyBonus", &Story::DeleteMyBonus);

    // Effects.
    story.def("CreateEffects", &Story::CreateEffects);
    story.def("EffectTextureExt", &Story::EffectTextureExt);
    story.def("CreateMyEffects", &Story::CreateMyEffects);
    story.def("ActiveEffects", &Story::ActiveEffects);
    story.def("DeleteMyEffects", &Story::DeleteMyEffects);
    story.def("StartSmoke", &Story::StartSmoke);

    // Weather.
    story.def("StartRain", &Story::StartRain);
    story.def("StopRain", &Story::StopRain);
    story.def("SetSpeedRain", &Story::SetSpeedRain);
    story.def("StartSnow", &Story::StartSnow);
    story.def("AddSnow", &Story::AddSnow);
    story.def("MinusSnow", &Story::MinusSnow);
    story.def("StopSnow", &Story::StopSnow);
    story.def("SetSpeedSnow", &Story::SetSpeedSnow);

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
