-- Carrier level 3: 10 diesel fills and 800. New: a second diesel pump, the petrol truck.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "carrier",
    theme = "snow",
    money = 500,
    minutes = 900,
    cars = { "sedan", "hatchback", "estate", "van", "pickup" },
    fuels = { 8, 6 },
    extras = { 2 },
    station = { { 1, 5 }, { 6, 9 }, { 2, 1 }, { 8, 2 } }, -- {type, plot}, when no station is carried over
    offer = { 6, 2, 8, 8 },
    trucks = { 6 },
    goals = { { 3, 10 }, { 0, 800 } }, -- {task-bar slot, target}
    lose_at = 15,
}
