-- Carrier level 15: 20 bio fuel fills. New: bio fuel, and only bio fuel pumps to build (two of them).
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "carrier",
    theme = "village",
    money = 1200,
    minutes = 1100,
    cars = { "sedan", "estate", "hatchback", "caravan", "van" },
    fuels = { 10, 10, 6 },
    extras = { 4 },
    station = { { 1, 5 }, { 6, 9 }, { 4, 2 }, { 12, 3 }, { 9, 4 } }, -- {type, plot}, when no station is carried over
    offer = { 10, 10 },
    known = { 9 },
    trucks = { 10 },
    goals = { { 6, 20 } }, -- {task-bar slot, target}
    lose_at = 15,
}
