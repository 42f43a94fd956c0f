-- Carrier level 10: 15 meals and 2500 in 15 minutes. New: the restaurant.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "carrier",
    theme = "desert",
    money = 900,
    minutes = 900,
    timed = true,
    service_seconds = 2.5,
    cars = { "sedan", "coupe", "pickup", "van", "estate", "suv", "ecar" },
    fuels = { 6, 8, 9 },
    extras = { 13, 2 },
    station = { { 1, 5 }, { 6, 9 }, { 8, 2 }, { 2, 1 }, { 9, 3 }, { 8, 4 } }, -- {type, plot}, when no station is carried over
    offer = { 6, 8, 8, 2, 9, 13 },
    trucks = { 6, 8, 13 },
    goals = { { 12, 15 }, { 0, 2500 } }, -- {task-bar slot, target}
    lose_at = 15,
}
