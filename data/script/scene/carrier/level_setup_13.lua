-- Carrier level 13: a new station at Elmbrook: earn 1500.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "carrier",
    theme = "village",
    money = 1200,
    minutes = 1000,
    cars = { "sedan", "estate", "hatchback", "caravan" },
    fuels = { 6 },
    extras = { 4 },
    station = { { 1, 5 }, { 6, 9 } }, -- {type, plot}; the player builds the shop and the car park
    offer = { 6, 4, 12 },
    trucks = { 6 },
    goals = { { 0, 1500 } }, -- {task-bar slot, target}
    lose_at = 15,
}
