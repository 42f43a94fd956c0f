-- Carrier level 1: the tutorial at Frostgate Pass. Earn 300; demolish the car wash and build it again.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "carrier",
    theme = "snow",
    money = 1000,
    minutes = 900,
    patience_seconds = 30.0,
    cars = { "sedan", "hatchback", "estate" },
    fuels = { 6 },
    extras = { 2 },
    station = { { 1, 5 }, { 6, 9 }, { 2, 1 } }, -- {type, plot}
    offer = { 6, 2 },
    weather = "snow",
    tutorial = true,
    demolish_first = 2,
    award_first_car = 2,
    goals = { { 0, 300 } }, -- {task-bar slot, target}
}
