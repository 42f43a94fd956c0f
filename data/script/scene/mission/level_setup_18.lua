-- Mission level 18: earn 6000 with every kind of place.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "mission",
    theme = "village",
    money = 1500,
    minutes = 1800,
    cars = { "sedan", "estate", "hatchback", "caravan", "van", "ecar", "taxi", "suv" },
    fuels = { 6, 8, 10, 9, 7 },
    extras = { 2, 3, 4, 5, 11, 13, 14 },
    station = { { 1, 5 }, { 6, 9 }, { 10, 2 }, { 13, 1 }, { 4, 3 }, { 9, 4 } }, -- {type, plot}
    offer = { 6, 8, 10, 9, 7, 2, 3, 4, 5, 11, 12, 13, 14 },
    trucks = { 6, 10, 13 },
    goals = { { 0, 6000 } }, -- {task-bar slot, target}
    lose_at = 20,
}
