-- Carrier level 11: 20 washes and 5 first aids. New: the first-aid point.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "carrier",
    theme = "desert",
    money = 900,
    minutes = 1200,
    cars = { "sedan", "coupe", "pickup", "van", "estate", "suv", "ecar" },
    fuels = { 6, 8, 9 },
    extras = { 2, 14, 13 },
    station = { { 1, 5 }, { 6, 9 }, { 8, 2 }, { 2, 1 }, { 9, 3 }, { 8, 4 }, { 13, 6 } }, -- {type, plot}, when no station is carried over
    offer = { 6, 8, 8, 2, 9, 13, 14 },
    trucks = { 6, 8, 13 },
    goals = { { 9, 20 }, { 13, 5 } }, -- {task-bar slot, target}
    lose_at = 15,
}
