-- Carrier level 6: serve 30 cars and earn 2000. New: the gas pump.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "carrier",
    theme = "snow",
    money = 800,
    minutes = 1200,
    cars = { "sedan", "hatchback", "estate", "van", "pickup", "suv", "taxi" },
    fuels = { 6, 8, 7 },
    extras = { 4, 11, 2 },
    station = { { 1, 5 }, { 6, 9 }, { 2, 1 }, { 8, 2 }, { 11, 3 }, { 4, 4 } }, -- {type, plot}, when no station is carried over
    offer = { 6, 2, 8, 11, 4, 7 },
    trucks = { 6, 8, 7 },
    weather = "snow",
    goals = { { 1, 30 }, { 0, 2000 } }, -- {task-bar slot, target}
    lose_at = 15,
    award = 3,
}
