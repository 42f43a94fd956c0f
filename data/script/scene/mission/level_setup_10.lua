-- Mission level 10: 12 meals and 2000. New: the restaurant.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "mission",
    theme = "desert",
    money = 1000,
    minutes = 1100,
    cars = { "sedan", "coupe", "pickup", "van", "estate", "suv" },
    fuels = { 6, 8 },
    extras = { 13, 2 },
    station = { { 1, 5 }, { 6, 9 }, { 8, 2 }, { 13, 1 } }, -- {type, plot}
    offer = { 6, 8, 2, 13 },
    trucks = { 13 },
    goals = { { 12, 12 }, { 0, 2000 } }, -- {task-bar slot, target}
    lose_at = 15,
}
