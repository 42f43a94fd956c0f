-- Mission level 9: 20 trucks, with two diesel pumps.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "mission",
    theme = "desert",
    money = 900,
    minutes = 1100,
    cars = { { "van", 16 }, { "pickup", 16 }, "sedan" },
    fuels = { 8, 8, 6 },
    station = { { 1, 5 }, { 6, 9 }, { 8, 2 }, { 8, 3 } }, -- {type, plot}
    offer = { 6, 8 },
    trucks = { 8 },
    goals = { { 16, 20 } }, -- {task-bar slot, target}
    lose_at = 15,
}
