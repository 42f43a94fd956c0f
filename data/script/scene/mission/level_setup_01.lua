-- Mission level 1: Brightmile's first job: serve 10 cars and earn 600.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "mission",
    theme = "snow",
    money = 900,
    minutes = 900,
    cars = { "sedan", "hatchback", "van" },
    fuels = { 6, 8 },
    station = { { 1, 5 }, { 6, 9 }, { 8, 2 } }, -- {type, plot}
    offer = { 6, 8 },
    goals = { { 1, 10 }, { 0, 600 } }, -- {task-bar slot, target}
    lose_at = 15,
    award = 18,
}
