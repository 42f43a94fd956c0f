-- Mission level 24: the final: 580 race points.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "mission",
    theme = "formula2324",
    money = 500,
    minutes = 360,
    service_seconds = 2.0,
    patience_seconds = 6.0,
    cars = { "racer", "racerblue", "racergreen", "racergold", "racerviolet", "racercyan" },
    fuels = { 6 },
    station = { { 1, 5 }, { 31, 11 }, { 29, 7 }, { 25, 9 }, { 26, 2 }, { 27, 3 } }, -- {type, plot}
    max_points = 12,
    points_seconds = 10.0,
    pit_upgrades = true,
    goals = { { 28, 580 } }, -- {task-bar slot, target}
    award = 20,
}
