-- Mission level 7: 10 rally cars in 10 minutes.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "mission",
    theme = "desert",
    money = 800,
    minutes = 600,
    timed = true,
    service_seconds = 2.0,
    cars = { { "coupe", 52 }, { "gtcar", 52 }, "sedan" },
    fuels = { 6, 6, 8 },
    extras = { 11 },
    station = { { 1, 5 }, { 6, 9 }, { 8, 2 }, { 11, 1 } }, -- {type, plot}
    offer = { 6, 8, 11 },
    goals = { { 52, 10 } }, -- {task-bar slot, target}
    lose_at = 15,
}
