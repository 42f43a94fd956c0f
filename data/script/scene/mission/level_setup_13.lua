-- Mission level 13: serve 25 cars in 12 minutes. New: the car park.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "mission",
    theme = "village",
    money = 900,
    minutes = 720,
    timed = true,
    service_seconds = 2.0,
    cars = { "sedan", "estate", "hatchback", "caravan", "van" },
    fuels = { 6 },
    extras = { 4 },
    station = { { 1, 5 }, { 6, 9 }, { 4, 2 }, { 12, 3 }, { 6, 1 } }, -- {type, plot}
    offer = { 6, 4, 12 },
    goals = { { 1, 25 } }, -- {task-bar slot, target}
    lose_at = 15,
}
