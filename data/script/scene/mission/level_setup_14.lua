-- Mission level 14: 15 tractors in 12 minutes. New: the bio fuel pump.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "mission",
    theme = "village",
    money = 900,
    minutes = 720,
    timed = true,
    service_seconds = 2.0,
    cars = { { "suv", 34 }, { "pickup", 34 }, "sedan" },
    fuels = { 10, 10, 6 },
    extras = { 4 },
    station = { { 1, 5 }, { 6, 9 }, { 10, 2 }, { 10, 1 }, { 4, 3 } }, -- {type, plot}
    offer = { 6, 10, 4 },
    goals = { { 34, 15 } }, -- {task-bar slot, target}
    lose_at = 15,
}
