-- Carrier level 4: 8 tyre changes and 1200. New: the tyre service.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "carrier",
    theme = "snow",
    money = 600,
    minutes = 1000,
    cars = { "sedan", "hatchback", "estate", "van", "pickup" },
    fuels = { 6, 8 },
    extras = { 11, 2 },
    station = { { 1, 5 }, { 6, 9 }, { 2, 1 }, { 8, 2 } }, -- {type, plot}, when no station is carried over
    offer = { 6, 2, 8, 11 },
    trucks = { 6, 8 },
    weather = "snow",
    goals = { { 7, 8 }, { 0, 1200 } }, -- {task-bar slot, target}
    lose_at = 15,
}
