-- Carrier level 16: 20 meals and 3000. New: the restaurant.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "carrier",
    theme = "village",
    money = 900,
    minutes = 1200,
    cars = { "sedan", "estate", "hatchback", "caravan", "van", "ecar", "taxi" },
    fuels = { 6, 10, 9 },
    extras = { 13, 4 },
    station = { { 1, 5 }, { 6, 9 }, { 4, 2 }, { 12, 3 }, { 9, 4 }, { 10, 6 } }, -- {type, plot}, when no station is carried over
    offer = { 6, 4, 12, 9, 10, 13 },
    trucks = { 6, 10, 13 },
    weather = "rain",
    goals = { { 12, 20 }, { 0, 3000 } }, -- {task-bar slot, target}
    lose_at = 15,
}
