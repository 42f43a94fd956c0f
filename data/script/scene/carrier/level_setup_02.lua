-- Carrier level 2: serve 12 cars and earn 600. New: the diesel pump.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "carrier",
    theme = "snow",
    money = 400,
    minutes = 900,
    cars = { "sedan", "hatchback", "estate", "van" },
    fuels = { 6, 8 },
    extras = { 2 },
    station = { { 1, 5 }, { 6, 9 }, { 2, 1 } }, -- {type, plot}, when no station is carried over
    offer = { 6, 2, 8 },
    goals = { { 1, 12 }, { 0, 600 } }, -- {task-bar slot, target}
    lose_at = 15,
}
