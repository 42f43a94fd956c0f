-- Carrier level 7: a new station at Saltpan Junction: earn 1000.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "carrier",
    theme = "desert",
    money = 1200,
    minutes = 900,
    cars = { "sedan", "coupe", "pickup", "van" },
    fuels = { 6, 8 },
    extras = { 2 },
    station = { { 1, 5 }, { 6, 9 } }, -- {type, plot}; the player builds the diesel pump and the car wash
    offer = { 6, 8, 2 },
    trucks = { 6 },
    goals = { { 0, 1000 } }, -- {task-bar slot, target}
    lose_at = 15,
}
