-- Mission level 12: earn 5000 with every kind of place.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "mission",
    theme = "desert",
    money = 1500,
    minutes = 1800,
    cars = { "sedan", "coupe", "pickup", "van", "estate", "suv", "ecar", "taxi" },
    fuels = { 6, 8, 9, 7 },
    extras = { 2, 3, 4, 5, 11, 13, 14 },
    station = { { 1, 5 }, { 6, 9 }, { 8, 2 }, { 2, 1 }, { 9, 3 }, { 13, 4 } }, -- {type, plot}
    offer = { 6, 8, 2, 3, 4, 5, 7, 9, 11, 13, 14 },
    trucks = { 6, 8, 13 },
    goals = { { 0, 5000 } }, -- {task-bar slot, target}
    lose_at = 20,
    award = 19,
}
