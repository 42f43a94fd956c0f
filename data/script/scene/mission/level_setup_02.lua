-- Mission level 2: 8 snowploughs and 10 diesel fills.
local station = dofile("data/script/scene/station.lua")

station.level {
    campaign = "mission",
    theme = "snow",
    money = 800,
    minutes = 900,
    cars = { "sedan", { "pickup", 33 }, "van" },
    fuels = { 6, 8, 8 },
    station = { { 1, 5 }, { 6, 9 }, { 8, 2 } }, -- {type, plot}
    offer = { 6, 8 },
    trucks = { 8 },
    weather = "snow",
    goals = { { 33, 8 }, { 3, 10 } }, -- {task-bar slot, target}
    lose_at = 15,
}
