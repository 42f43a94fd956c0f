-- Mission level 15: 10 wedding cars.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "mission",
    theme = "village",
    money = 900,
    minutes = 1000,
    cars = { { "sedanstripe", 51 }, "estate", "hatchback" },
    fuels = { 6, 10 },
    extras = { 2, 4 },
    station = { { 1, 5 }, { 6, 9 }, { 10, 2 }, { 2, 1 }, { 4, 3 } }, -- {type, plot}
    offer = { 6, 10, 2, 4 },
    weather = "rain",
    goals = { { 51, 10 } }, -- {task-bar slot, target}
    lose_at = 15,
}
