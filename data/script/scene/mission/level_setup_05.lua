-- Mission level 5: 10 repairs and 1500; places break down. New: the repair shop.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "mission",
    theme = "snow",
    money = 900,
    minutes = 1200,
    cars = { "sedan", "hatchback", "estate", "suv", "van" },
    fuels = { 6, 8 },
    extras = { 5, 11 },
    station = { { 1, 5 }, { 6, 9 }, { 8, 2 }, { 11, 1 }, { 5, 3 } }, -- {type, plot}
    offer = { 6, 8, 2, 11, 5 },
    trucks = { 6, 8 },
    breakdowns = true,
    goals = { { 8, 10 }, { 0, 1500 } }, -- {task-bar slot, target}
    lose_at = 15,
}
