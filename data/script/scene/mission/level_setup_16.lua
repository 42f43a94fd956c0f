-- Mission level 16: 30 meals and 3000. New: the restaurant.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "mission",
    theme = "village",
    money = 1000,
    minutes = 1500,
    cars = { "sedan", "estate", "hatchback", "caravan", "van", "ecar", "taxi" },
    fuels = { 6, 10, 9 },
    extras = { 13, 4 },
    station = { { 1, 5 }, { 6, 9 }, { 10, 2 }, { 13, 1 }, { 4, 3 } }, -- {type, plot}
    offer = { 6, 10, 9, 13, 4 },
    trucks = { 13 },
    goals = { { 12, 30 }, { 0, 3000 } }, -- {task-bar slot, target}
    lose_at = 20,
}
