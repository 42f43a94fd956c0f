-- Mission level 6: serve 40 cars and earn 2500. New: the shop.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "mission",
    theme = "snow",
    money = 1000,
    minutes = 1500,
    cars = { "sedan", "hatchback", "estate", "van", "pickup", "suv", "taxi" },
    fuels = { 6, 8 },
    extras = { 4, 2, 11 },
    station = { { 1, 5 }, { 6, 9 }, { 8, 2 }, { 2, 1 }, { 4, 3 } }, -- {type, plot}
    offer = { 6, 8, 2, 11, 4 },
    trucks = { 6, 8 },
    goals = { { 1, 40 }, { 0, 2500 } }, -- {task-bar slot, target}
    lose_at = 20,
}
