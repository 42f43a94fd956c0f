-- Mission level 4: 15 tyre changes and 1200. New: the tyre service.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "mission",
    theme = "snow",
    money = 900,
    minutes = 1100,
    cars = { "sedan", "hatchback", "estate", "suv" },
    fuels = { 6, 8 },
    extras = { 11, 2 },
    station = { { 1, 5 }, { 6, 9 }, { 8, 2 }, { 11, 1 } }, -- {type, plot}
    offer = { 6, 8, 2, 11 },
    trucks = { 6, 11 },
    weather = "snow",
    goals = { { 7, 15 }, { 0, 1200 } }, -- {task-bar slot, target}
    lose_at = 15,
}
