-- Carrier level 8: 10 electric charges and 1500. New: the charging point.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "carrier",
    theme = "desert",
    money = 700,
    minutes = 1000,
    cars = { "sedan", "coupe", "pickup", "van", "ecar" },
    fuels = { 6, 8, 6, 8, 9 },
    extras = { 2 },
    station = { { 1, 5 }, { 6, 9 }, { 8, 2 }, { 2, 1 } }, -- {type, plot}, when no station is carried over
    offer = { 6, 8, 2, 9 },
    trucks = { 6, 8 },
    goals = { { 5, 10 }, { 0, 1500 } }, -- {task-bar slot, target}
    lose_at = 15,
}
