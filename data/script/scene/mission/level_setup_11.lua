-- Mission level 11: 25 washes. New: the brush wash.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "mission",
    theme = "desert",
    money = 1000,
    minutes = 1200,
    cars = { "sedan", "coupe", "pickup", "van", "estate", "suv" },
    fuels = { 6, 8 },
    extras = { 2, 3 },
    station = { { 1, 5 }, { 6, 9 }, { 8, 2 }, { 2, 1 }, { 3, 3 } }, -- {type, plot}
    offer = { 6, 8, 2, 3 },
    goals = { { 9, 25 } }, -- {task-bar slot, target}
    lose_at = 15,
}
