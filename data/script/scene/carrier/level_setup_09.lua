-- Carrier level 9: 15 diesel fills and 2000. New: a second diesel pump.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "carrier",
    theme = "desert",
    money = 700,
    minutes = 1100,
    cars = { "sedan", "coupe", "pickup", "van", "estate", "ecar" },
    fuels = { 8, 6, 8, 8, 6, 9 },
    extras = { 2 },
    station = { { 1, 5 }, { 6, 9 }, { 8, 2 }, { 2, 1 }, { 9, 3 } }, -- {type, plot}, when no station is carried over
    offer = { 6, 8, 8, 2, 9 },
    trucks = { 6, 8, 9 },
    goals = { { 3, 15 }, { 0, 2000 } }, -- {task-bar slot, target}
    lose_at = 15,
}
