-- Mission level 8: 15 electric charges and 1500. New: the charging point.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "mission",
    theme = "desert",
    money = 900,
    minutes = 1100,
    cars = { { "ecar" }, "ecar", "sedan", "van" },
    fuels = { 9, 9, 6, 8 },
    extras = { 2 },
    station = { { 1, 5 }, { 6, 9 }, { 8, 2 }, { 9, 1 } }, -- {type, plot}
    offer = { 6, 8, 9, 2 },
    trucks = { 9 },
    goals = { { 5, 15 }, { 0, 1500 } }, -- {task-bar slot, target}
    lose_at = 15,
}
