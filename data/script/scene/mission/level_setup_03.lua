-- Mission level 3: 12 buses and 1000. New: the car wash.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "mission",
    theme = "snow",
    money = 900,
    minutes = 1000,
    cars = { { "buswhite", 15 }, "sedan", "hatchback" },
    fuels = { 8, 6 },
    extras = { 2 },
    station = { { 1, 5 }, { 6, 9 }, { 8, 2 }, { 2, 1 } }, -- {type, plot}
    offer = { 6, 8, 2 },
    trucks = { 8 },
    goals = { { 15, 12 }, { 0, 1000 } }, -- {task-bar slot, target}
    lose_at = 15,
}
