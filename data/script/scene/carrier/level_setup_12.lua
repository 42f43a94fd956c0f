-- Carrier level 12: serve 35 cars and earn 4000. New: the brush wash.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "carrier",
    theme = "desert",
    money = 1000,
    minutes = 1500,
    cars = { "sedan", "coupe", "pickup", "van", "estate", "suv", "ecar", "taxi" },
    fuels = { 6, 8, 9, 6 },
    extras = { 2, 3, 13, 14 },
    station = { { 1, 5 }, { 6, 9 }, { 8, 2 }, { 2, 1 }, { 9, 3 }, { 8, 4 }, { 13, 6 }, { 14, 7 } }, -- {type, plot}, when no station is carried over
    offer = { 6, 8, 8, 2, 9, 13, 14, 3 },
    trucks = { 6, 8, 9, 13 },
    goals = { { 1, 35 }, { 0, 4000 } }, -- {task-bar slot, target}
    lose_at = 15,
    award = 4,
}
