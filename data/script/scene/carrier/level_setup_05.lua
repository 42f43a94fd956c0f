-- Carrier level 5: earn 1500 in 12 minutes. New: the shop.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "carrier",
    theme = "snow",
    money = 800,
    minutes = 720,
    timed = true,
    service_seconds = 2.5,
    cars = { "sedan", "hatchback", "estate", "van", "pickup", "suv" },
    fuels = { 6, 8 },
    extras = { 4, 11, 2 },
    station = { { 1, 5 }, { 6, 9 }, { 2, 1 }, { 8, 2 }, { 11, 3 } }, -- {type, plot}, when no station is carried over
    offer = { 6, 2, 8, 11, 4 },
    trucks = { 6, 8 },
    goals = { { 0, 1500 } }, -- {task-bar slot, target}
    lose_at = 15,
}
