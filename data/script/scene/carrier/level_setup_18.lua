-- Carrier level 18: serve 50 cars and earn 5000, with every kind of place.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "carrier",
    theme = "village",
    money = 1500,
    minutes = 1800,
    cars = { "sedan", "estate", "hatchback", "caravan", "van", "ecar", "taxi", "suv" },
    fuels = { 6, 8, 10, 9, 7 },
    extras = { 2, 3, 4, 5, 11, 13, 14 },
    station = { { 1, 5 }, { 6, 9 }, { 4, 2 }, { 12, 3 }, { 9, 4 }, { 10, 6 }, { 13, 7 }, { 5, 8 } }, -- {type, plot}, when no station is carried over
    offer = { 2, 3, 8, 7, 11, 14, 5, 13, 10, 9 },
    trucks = { 6, 8, 10, 13 },
    breakdowns = true,
    goals = { { 1, 50 }, { 0, 5000 } }, -- {task-bar slot, target}
    lose_at = 20,
    award = 5,
}
