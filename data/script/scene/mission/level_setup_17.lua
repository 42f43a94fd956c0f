-- Mission level 17: 12 old-timers. New: the repair shop.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "mission",
    theme = "village",
    money = 1000,
    minutes = 1200,
    cars = { { "coupe", 47 }, "estate", "caravan", "hatchback" },
    fuels = { 6, 10 },
    extras = { 5, 4 },
    station = { { 1, 5 }, { 6, 9 }, { 10, 2 }, { 5, 1 }, { 4, 3 } }, -- {type, plot}
    offer = { 6, 10, 5, 4 },
    goals = { { 47, 12 } }, -- {task-bar slot, target}
    lose_at = 15,
}
