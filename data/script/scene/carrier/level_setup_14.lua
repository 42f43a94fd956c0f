-- Carrier level 14: 15 electric charges and 2000. New: the charging point.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "carrier",
    theme = "village",
    money = 800,
    minutes = 1100,
    cars = { "sedan", "estate", "hatchback", "caravan", "ecar" },
    fuels = { 6, 6, 6, 6, 9 },
    extras = { 4 },
    station = { { 1, 5 }, { 6, 9 }, { 4, 2 }, { 12, 3 } }, -- {type, plot}, when no station is carried over
    offer = { 6, 4, 12, 9 },
    trucks = { 6, 9 },
    goals = { { 5, 15 }, { 0, 2000 } }, -- {task-bar slot, target}
    lose_at = 15,
}
