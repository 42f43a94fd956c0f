-- Carrier level 17: 15 repairs and 3500; places break down. New: the repair shop.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "carrier",
    theme = "village",
    money = 1000,
    minutes = 1400,
    cars = { "sedan", "estate", "hatchback", "caravan", "van", "ecar", "taxi" },
    fuels = { 6, 10, 9 },
    extras = { 5, 13, 4 },
    station = { { 1, 5 }, { 6, 9 }, { 4, 2 }, { 12, 3 }, { 9, 4 }, { 10, 6 }, { 13, 7 } }, -- {type, plot}, when no station is carried over
    offer = { 6, 4, 12, 9, 10, 13, 5 },
    trucks = { 6, 10, 13 },
    breakdowns = true,
    goals = { { 8, 15 }, { 0, 3500 } }, -- {task-bar slot, target}
    lose_at = 15,
}
