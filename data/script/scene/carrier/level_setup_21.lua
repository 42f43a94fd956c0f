-- Carrier level 21: 300 race points. New: the repair pit.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "carrier",
    theme = "formula2122",
    money = 500,
    minutes = 300,
    service_seconds = 2.0,
    patience_seconds = 6.0,
    cars = { "racer", "racerblue", "racergreen", "racergold", "racerviolet", "racercyan" },
    fuels = { 6 },
    station = { { 1, 5 }, { 31, 11 }, { 29, 7 }, { 25, 9 }, { 26, 2 }, { 27, 3 } }, -- {type, plot}
    max_points = 10,
    points_seconds = 12.0,
    goals = { { 28, 300 } }, -- {task-bar slot, target}
}
