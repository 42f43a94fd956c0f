-- The shared part of every level script. A level script describes its level as a table and hands it
-- to station.level(...), which defines the event functions (on_init, on_load, on_timer, ...) for it:
--
--   local station = dofile("data/script/scene/station.lua")
--   station.level {
--       theme = "snow",                 -- layout and art of the level (data/script/scene/layout/)
--       money = 1500,                   -- money at the start
--       minutes = 900,                  -- level time in game minutes (the HUD shows them as mm:ss)
--       cars = { "sedan", "van" },      -- ordinary car models, by sprite base name; { "pickup", 33 }:
--                                       -- a model whose services count on task bar 33 too
--       fuels = { 6, 8 },               -- fuel task of each car model in turn
--       extras = { 2 },                 -- second tasks a car may ask for after its fuel
--       station = { {1, 5}, {6, 9} },   -- {place type, plot number} built by on_load
--       offer = { 6, 2 },               -- types the build panel offers
--       goals = { {0, 300} },           -- {task-bar slot, target}
--   }
--
-- on_load builds `station`; the game calls it on a level of its own and on a carried-over level that
-- finds no saved station. Optional: campaign ("carrier" offers only its `offer` types), timed (always
-- timed), known (more catalogue types), trucks (stock kinds a supply truck refills), breakdowns, weather ("snow",
-- "rain"), tutorial (the level waits for its help steps), demolish_first (the type whose first
-- upgrade row demolishes), award_first_car, award (the level's own), lose_at (the number of cars
-- driving away that loses the level; a task bar shows the count), max_points, points_seconds (seconds a waiting race car takes to lose a point) and
-- pit_upgrades (race levels), service_seconds, patience_seconds, stock.
--
-- Place types double as task numbers and stock ids: task 6 (petrol) is served by a place of type 6
-- from stock 6.

local M = {}

local DIRECTIONS = { 1, 3, 7, 9 }

-- Sprite ending per direction for the three naming families of the car art.
local ENDINGS = {
    car = { [1] = "_0000", [7] = "_0001", [9] = "_0002", [3] = "_0003" },
    truck = { [1] = "_01", [7] = "_07", [9] = "_09", [3] = "_03" },
    repair = { [1] = "_1", [7] = "_7", [9] = "_9", [3] = "_3" },
}

-- Picture base name of each place type and its sprite offsets per direction (the station art's).
local PLACES = {
    [1] = { "office", { [1] = { -17, 88 }, [3] = { -17, 83 }, [7] = { -17, 80 }, [9] = { -17, 92 } } },
    [2] = { "wash", { [1] = { -17, 58 }, [3] = { -16, 58 }, [7] = { -16, 58 }, [9] = { -17, 58 } } },
    [3] = { "brush", { [1] = { -19, 48 }, [3] = { -19, 48 }, [7] = { -19, 48 }, [9] = { -19, 48 } } },
    [4] = { "shop", { [1] = { -13, 57 }, [3] = { -13, 57 }, [7] = { -13, 49 }, [9] = { -13, 49 } } },
    [5] = { "repair", { [1] = { -10, 64 }, [3] = { -10, 64 }, [7] = { -10, 55 }, [9] = { -10, 55 } } },
    [6] = { "benzin", { [1] = { -23, 69 }, [3] = { -23, 92 }, [7] = { -23, 69 }, [9] = { -10, 69 } } },
    [7] = { "gas", { [1] = { -23, 69 }, [3] = { -16, 92 }, [7] = { -23, 69 }, [9] = { -10, 69 } } },
    [8] = { "diesel", { [1] = { -23, 69 }, [3] = { -23, 92 }, [7] = { -23, 69 }, [9] = { -10, 69 } } },
    [9] = { "electro", { [1] = { -27, 45 }, [3] = { -25, 45 }, [7] = { -27, 46 }, [9] = { -25, 46 } } },
    [10] = { "bio", { [1] = { -20, 69 }, [3] = { -23, 92 }, [7] = { -20, 69 }, [9] = { -10, 69 } } },
    [11] = { "wheel", { [1] = { -20, 44 }, [3] = { -20, 27 }, [7] = { -20, 24 }, [9] = { -20, 11 } } },
    [12] = { "parken", { [1] = { -9, 25 }, [3] = { -9, 63 }, [7] = { -9, -1 }, [9] = { -9, 25 } } },
    [13] = { "restoran", { [1] = { -9, 62 }, [3] = { -9, 61 }, [7] = { -9, 45 }, [9] = { -9, 45 } } },
    [14] = { "health", { [1] = { -15, 52 }, [3] = { -14, 52 }, [7] = { -14, 40 }, [9] = { -15, 40 } } },
    [25] = { "pitfuel", { [1] = { -7, 67 }, [3] = { -6, 67 }, [7] = { -9, 40 }, [9] = { -6, 40 } } },
    [26] = { "pittyre", { [1] = { -7, 67 }, [3] = { -6, 67 }, [7] = { -9, 40 }, [9] = { -6, 40 } } },
    [27] = { "pitrepair", { [1] = { -7, 67 }, [3] = { -6, 67 }, [7] = { -9, 40 }, [9] = { -6, 40 } } },
    [29] = { "flowerbed", { [1] = { -18, 1 }, [3] = { -18, 1 }, [7] = { -18, 1 }, [9] = { -18, 1 } } },
    [30] = { "fountain", { [1] = { -39, 14 }, [3] = { -39, 14 }, [7] = { -39, 14 }, [9] = { -39, 14 } } },
    [31] = { "grandstand", { [1] = { -9, 68 }, [3] = { -9, 68 }, [7] = { -9, 55 }, [9] = { -9, 55 } } },
}

-- Where a served car stands at a place facing each direction (the station art's): on the near half of
-- the place's own plot, since station cars are drawn over every place.
local CAR_SPOT = { [1] = { 6, -26 }, [3] = { 54, -26 }, [7] = { 54, -26 }, [9] = { 6, -26 } }

-- Foot point of each decoration object (AddMyOver takes the picture's top-left).
local FEET = {
    fir_snow_01 = { 31, 112 }, fir_snow_02 = { 21, 76 }, snowman = { 15, 53 }, bush_snow = { 18, 30 },
    lamp_winter = { 4, 76 }, rock_snow = { 18, 24 }, palm_01 = { 30, 90 }, cactus_01 = { 15, 64 },
    cactus_02 = { 16, 29 }, rock_desert = { 18, 21 }, bush_dry = { 18, 30 }, lamp_desert = { 4, 76 },
    tree_01 = { 31, 92 }, tree_02 = { 20, 99 }, bush_01 = { 18, 30 }, flowers_01 = { 26, 22 },
    lamp_village = { 4, 76 }, fence_01 = { 33, 36 }, tyres_stack = { 12, 27 }, cones = { 10, 27 },
    flag_pole = { 4, 98 }, lamp_race = { 4, 76 }, tree_race = { 31, 92 }, banner_01 = { 28, 49 },
    banner_02 = { 28, 49 }, banner_03 = { 28, 49 },
}

-- Price of one service, per task.
local SERVICE_PRICE = {
    [2] = 25, [3] = 20, [4] = 15, [5] = 45, [6] = 30, [7] = 30, [8] = 35, [9] = 30, [10] = 35,
    [11] = 35, [13] = 30, [14] = 25,
}
-- Building price per type, and the stock kinds whose gauge the HUD shows (named as the flags name them).
local BUILD_PRICE = {
    [1] = 1000, [2] = 400, [3] = 350, [4] = 450, [5] = 600, [6] = 300, [7] = 450, [8] = 350, [9] = 500,
    [10] = 450, [11] = 400, [12] = 250, [13] = 600, [14] = 500, [25] = 800, [26] = 800, [27] = 800,
    [29] = 100, [30] = 150, [31] = 500,
}
local STOCK_NAME = {
    [5] = "teile", [6] = "benzin", [7] = "gaz", [8] = "diesel", [9] = "accu", [10] = "bio", [11] = "reifen",
    [13] = "eat",
}
-- Supply trucks: the stock kind they fill, their car id, sprite, naming family and task.
local TRUCKS = {
    [6] = { 11, "lkwbenzin", "truck", 58 }, [8] = { 12, "lkwdisel", "truck", 59 },
    [7] = { 13, "lkwgas", "truck", 60 }, [10] = { 14, "lkwbio", "truck", 61 },
    [9] = { 15, "electrocar", "car", 62 }, [13] = { 16, "foodstuffcar", "car", 64 },
    [11] = { 17, "wheelcar", "car", 65 },
}
local REPAIR_TRUCK, REPAIR_TASK = 24, 63

-- Task-bar slot counting each task, and the slots that count cars or events.
local TASK_SLOT = {
    [6] = 2, [8] = 3, [7] = 4, [9] = 5, [10] = 6, [11] = 7, [5] = 8, [2] = 9, [3] = 10, [4] = 11, [13] = 12,
    [14] = 13,
}
local MONEY, SERVED, BUILT, UPGRADES, DELIVERIES, REPAIR_CALLS, LOST = 0, 1, 21, 22, 23, 24, 26
local PIT_STOPS, RACE_POINTS, ROUNDS = 27, 28, 29
local RACE_TASK = { [25] = 6, [26] = 11, [27] = 5 }
local PIT_UPGRADE = { [25] = 10, [26] = 11, [27] = 12 } -- +3 race points for cars served there

local FIRST_CAR = 3 -- ordinary cars 3..10 (2 and 21-24 never lose patience)
local PLOT = 1
local RESULT_EFFECT, WASH_EFFECT, REPAIR_EFFECT, BONUS_EFFECT, SMOKE_EFFECT = 1, 2, 3, 9, 20
local SOUND = { cash = 100, fuel = 101, wash = 102, tyre = 103, engine = 104, horn = 105, build = 106,
    demolish = 107, won = 108, lost = 109, bonus = 110 }

M.PLACES, M.TRUCKS, M.STOCK_NAME, M.SERVICE_PRICE = PLACES, TRUCKS, STOCK_NAME, SERVICE_PRICE

---------------------------------------------------------------------------------------------------
-- Declarations: each takes the level table L and the layout.

local function contains(list, value)
    for _, v in ipairs(list or {}) do
        if v == value then
            return true
        end
    end
    return false
end

-- Every place type the level names: its station, the build panel's offer, the office.
local function place_types(L)
    local seen, types = {}, {}
    local function add(t)
        if not seen[t] then
            seen[t] = true
            types[#types + 1] = t
        end
    end
    add(1)
    for _, p in ipairs(L.station) do add(p[1]) end
    for _, t in ipairs(L.offer or {}) do add(t) end
    for _, t in ipairs(L.known or {}) do add(t) end
    table.sort(types)
    return types
end

local function declare_timing(L)
    Story:SetProcessTimeInStation(L.service_seconds or 3.0)
    Story:SetProcessTimeInStack(L.patience_seconds or 8.0)
    Story:SetSpeedToFromStation(0.02)
    Story:SpeedAnimationProcess(0.05)
    Story:SetSpeedIcon(0.07)
    Story:SetTimeForLevel(L.minutes)
    Story:SetAutobahnDelay(5)
end

local function add_car(id, sprite, family)
    for _, d in ipairs(DIRECTIONS) do
        Story:AddAuto(id, d, sprite .. ENDINGS[family][d])
    end
end

local function declare_cars(L)
    L.car_goal = {}
    for i, model in ipairs(L.cars) do
        local id = FIRST_CAR + i - 1
        local name, goal = model, nil
        if type(model) == "table" then
            name, goal = model[1], model[2]
        end
        add_car(id, name, "car")
        local fuels = L.fuels
        Story:SetAutoParameters(id, 0, 1, fuels[(i - 1) % #fuels + 1], 0)
        Story:SetAutoClass(id, L.race and 4 or 1)
        L.car_goal[id] = goal
    end
    for _, kind in ipairs(L.trucks or {}) do
        local truck = TRUCKS[kind]
        add_car(truck[1], truck[2], truck[3])
        Story:SetAutoParameters(truck[1], 0, 1, 0, kind)
    end
    if L.breakdowns then
        add_car(REPAIR_TRUCK, "repaircar", "repair")
        Story:SetAutoParameters(REPAIR_TRUCK, 0, 1, 0, 1)
    end
end

local function declare_catalogue(L)
    for _, t in ipairs(place_types(L)) do
        local base, offsets = PLACES[t][1], PLACES[t][2]
        for _, d in ipairs(DIRECTIONS) do
            Story:AddPlace(t, base .. "_" .. d, d, BUILD_PRICE[t], 0)
            Story:SetObjectOffsets(t, d, offsets[d][1], offsets[d][2])
            Story:SetOffsetForAuto(t, CAR_SPOT[d][1], CAR_SPOT[d][2], d)
        end
        if SERVICE_PRICE[t] then
            Story:SetPrice(t, SERVICE_PRICE[t])
        end
    end
    if L.campaign == "carrier" then
        for _, t in ipairs(L.offer or {}) do
            Story:SetNumberForBuild(t)
        end
    end
end

-- Upgrades per place type: staff and pumps everywhere; demolition where the level allows it.
local function declare_upgrades(L)
    for _, t in ipairs(place_types(L)) do
        if L.demolish_first and t == L.demolish_first then
            Story:AddUpgrade(t, 1, 19, 50, 0, 0)
        end
        if L.race and RACE_TASK[t] then
            -- Race upgrades cost bonus items, earned at the pits.
            Story:AddUpgrade(t, 1, 1, 0, 2, 0)
            if L.pit_upgrades then
                Story:AddUpgrade(t, 1, PIT_UPGRADE[t], 0, 3, 0)
            end
        elseif t > 1 and t < 15 then
            Story:AddUpgrade(t, 1, 1, 150, 0, 0)
            if STOCK_NAME[t] and t ~= 5 and t ~= 13 and t ~= 11 then
                Story:AddUpgrade(t, 1, 0, 400, 0, 0)
                Story:AddUpgrade(t, 1, 18, 300, 0, 0)
            end
            if L.breakdowns then
                Story:AddUpgrade(t, 1, 16, 0, 0, 0)
            end
            if t == 11 then
                Story:AddUpgrade(t, 1, 14, 250, 0, 0)
            end
            if not (L.demolish_first == t) then
                Story:AddUpgrade(t, 1, 19, 100, 0, 0)
            end
        end
    end
    if not L.race then
        Story:AddUpgrade(1, 1, 17, 500, 0, 0)
    end
end

-- Stock: a capacity, then a full store, for every serving kind the level names.
local function fill_stock(L)
    for _, t in ipairs(place_types(L)) do
        if t > 1 and t < 15 then
            local capacity = STOCK_NAME[t] and (L.stock or 40) or 1
            if Story:GetReservoar(t) < capacity then
                Story:SetReservoar(t, capacity)
            end
            Story:SetResource(t, Story:GetReservoar(t))
        end
    end
end

local function declare_road(layout)
    for _, lane in ipairs(layout.lanes) do
        local a, b = lane.points[1], lane.points[2]
        Story:SetAutoBahn(lane.lane, 0.02, lane.direction)
        Story:SetAutoBahnPoints(lane.lane, a[1], a[2], b[1], b[2])
        Story:SetAutoBahnMoveStep(lane.lane, 2)
        Story:AddTransportToAutobahn(lane.lane, 2)
    end
    for _, slot in ipairs(layout.queue.slots) do
        Story:SetStackCoordinateAndDirection(slot.slot, slot.x, slot.y, slot.direction)
        Story:SetPathCoordinate(slot.slot, slot.path[1], slot.path[2], slot.path[3], slot.path[4])
    end
    for _, exit in ipairs(layout.exits) do
        local z = exit.zone
        Story:SetOutXY(exit.exit, exit.marker[1], exit.marker[2])
        Story:SetOutPathX(exit.exit, z[1][1], z[2][1], z[3][1], z[4][1])
        Story:SetOutPathY(exit.exit, z[1][2], z[2][2], z[3][2], z[4][2])
        Story:SetOutPathDirection(exit.exit, exit.direction)
    end
end

local function declare_images(L, layout)
    for _, d in ipairs(DIRECTIONS) do
        Story:AddFundament(PLOT, "plot", d)
    end
    Story:AddBody(1, "pave_01")
    Story:AddBody(2, "roads_04_0001")
    L.decor_ids = {}
    local next_id = 100
    for _, item in ipairs(layout.decor) do
        if not L.decor_ids[item.object] then
            L.decor_ids[item.object] = next_id
            Story:AddOver(next_id, item.object)
            next_id = next_id + 1
        end
    end
end

local function declare_goals(L)
    for _, goal in ipairs(L.goals) do
        Story:SetMessage(goal[1], 0, goal[2])
        Story:ActivateMessageStatus(goal[1])
    end
    -- The cars that drove away, on a bar of their own: not a goal, the limit that loses the level.
    if L.lose_at then
        Story:SetMessage(LOST, 0, L.lose_at)
        Story:ActivateMessageStatus(LOST)
    end
end

local function declare_effects()
    Story:CreateEffects(SMOKE_EFFECT, "smoke", 15, 30, 40)
    Story:CreateEffects(BONUS_EFFECT, "stars", 15, 0, 0)
    Story:CreateEffects(RESULT_EFFECT, "coins", 15, 20, 20)
    Story:CreateEffects(WASH_EFFECT, "sparkle", 15, 20, 20)
    Story:CreateEffects(REPAIR_EFFECT, "wrench", 15, 20, 20)
    Story:AddBonus(1, "bonus_coin", 1, 0)
    Story:AddBonus(2, "bonus_star", 1, 0)
end

---------------------------------------------------------------------------------------------------
-- The station of on_load (and of a carried-over level that finds none).

local function build_station(L, layout)
    local taken = {}
    for _, p in ipairs(L.station) do
        taken[p[2]] = p[1]
    end
    for i, plot in ipairs(layout.plots) do
        Story:CreateFundament(PLOT, plot.x, plot.y, plot.direction, taken[i] or -1)
        if taken[i] then
            Story:CreatePlace(taken[i], plot.x, plot.y, plot.direction, 1)
        end
    end
    for _, p in ipairs(L.station) do
        Story:SetPersonal(p[1], 1)
        if SERVICE_PRICE[p[1]] then
            Story:SetPrice(p[1], SERVICE_PRICE[p[1]])
        end
    end
    for _, item in ipairs(layout.decor) do
        local foot = FEET[item.object]
        Story:AddMyOver(L.decor_ids[item.object], item.x - foot[1], item.y - foot[2])
    end
    Story:SetBoden(1)
end

---------------------------------------------------------------------------------------------------
-- The level's state and events.

-- A bar counts up to its target and no further: a met goal's bar is full and stays so.
local function add_to_goal(L, slot, amount)
    local target = L.bar_targets[slot]
    if target then
        Story:SetMessage(slot, math.min(Story:GetMessageReal(slot) + amount, target), -1)
    end
end

local function goals_met(L)
    for _, goal in ipairs(L.goals) do
        if Story:GetMessageReal(goal[1]) < goal[2] then
            return false
        end
    end
    return true
end

-- The player's team climbs the standings with its race points: each pit stop puts it on the place its
-- points have earned, a place for every tenth of the goal begun, from 11th at the start to first when the
-- level's race-point goal is met, however far cars left waiting have pushed it back meanwhile.
local function climb(L)
    local goal = 0
    for _, g in ipairs(L.goals) do
        if g[1] == RACE_POINTS then
            goal = g[2]
        end
    end
    if goal <= 0 then
        return
    end
    local target = math.max(1, 11 - math.ceil(10 * L.race_points / goal))
    -- One place at a time: the team passed changes places with the player's. ChangeMesto leaves the shown
    -- place on the one the player left, so the climb counts the places itself and shows the last one. A
    -- place outside the twelve (standings from a damaged file) is left as it is.
    local start = Story:GetMesto()
    local place = start
    while place > target and place <= 12 do
        place = place - 1
        Story:SetMesto(place)
        Story:ChangeMesto()
    end
    if place ~= start then
        Story:SetMesto(place)
    end
end

-- Tasks of a new car: its fuel, then perhaps one more need; only needs a place of the station serves.
local function tasks_for(L, car)
    local tasks = {}
    local fuel = Story:GetBakAuto(car)
    if Story:GetPlaceCounter(fuel) > 0 then
        tasks[1] = fuel
    end
    L.cars_sent = L.cars_sent + 1
    local extras = {}
    for _, t in ipairs(L.extras or {}) do
        if Story:GetPlaceCounter(t) > 0 and t ~= tasks[1] then
            extras[#extras + 1] = t
        end
    end
    if #extras > 0 and (#tasks == 0 or L.cars_sent % 2 == 0) then
        tasks[#tasks + 1] = extras[L.cars_sent % #extras + 1]
    end
    return tasks
end

local function send_truck(L, slot)
    for _, kind in ipairs(L.trucks or {}) do
        local truck = TRUCKS[kind]
        if not L.truck_out[kind] and Story:GetPlaceCounter(kind) > 0
            and Story:GetResource(kind) * 3 < Story:GetReservoar(kind) then
            L.truck_out[kind] = Story:GetCurrTime()
            Story:ClearTaskList(slot.slot)
            Story:AddToTaskList(slot.slot, truck[4])
            Story:AddToInput(slot.slot, 0, truck[1])
            Story:PathInStack(slot.slot, slot.direction, truck[1])
            return true
        end
    end
    return false
end

local function race_task(L)
    local pits = {}
    for pit, task in pairs(RACE_TASK) do
        if Story:GetPlaceCounter(pit) > 0 then
            pits[#pits + 1] = task
        end
    end
    table.sort(pits)
    if #pits == 0 then
        return nil
    end
    L.cars_sent = L.cars_sent + 1
    return pits[L.cars_sent % #pits + 1]
end

local function fill_queue(L, layout)
    for _, slot in ipairs(layout.queue.slots) do
        if Story:StackFree(slot.slot) == 1 and not send_truck(L, slot) then
            local car = Story:GetRandomAuto(-1)
            if car ~= -1 then
                local tasks
                if L.race then
                    tasks = { race_task(L) }
                else
                    tasks = tasks_for(L, car)
                end
                if #tasks > 0 then
                    Story:ClearTaskList(slot.slot)
                    for _, t in ipairs(tasks) do
                        Story:AddToTaskList(slot.slot, t)
                    end
                    Story:AddToInput(slot.slot, 0, car)
                    Story:PathInStack(slot.slot, slot.direction, car)
                end
            end
        end
    end
end

-- A place breaks now and then on levels with breakdowns; the player calls for the repair (upgrade 16).
-- Places are known to scripts only by index: the one whose kind loses a working place is the one broken.
local function working_counts()
    local counts = {}
    for t = 2, 14 do
        counts[t] = Story:ExistWorkPlace(t)
    end
    return counts
end

local function maybe_break(L)
    local minute = Story:GetCurrTime()
    if minute < L.next_breakdown or Story:GetPlaceForRepaire() ~= -1 then
        return
    end
    L.next_breakdown = minute + 40
    local count = 0
    for t = 1, 179 do
        count = count + Story:GetPlaceCounter(t)
    end
    for step = 0, count - 1 do
        local index = (minute * 7 + step) % count
        local before = working_counts()
        Story:SetPlaceProperty(index, 2)
        local after = working_counts()
        for t = 2, 14 do
            if after[t] < before[t] and t ~= 12 then
                Story:SetStatePlace(index, 2)
                Story:StartSmoke(index)
                return
            end
        end
        Story:SetPlaceProperty(index, 1)
    end
end

-- Awards a won level earns besides its own (which comes last, so that it is the one shown).
local function earned_awards(L)
    local done = L.done
    local awards = {}
    local function grant(award, earned)
        if earned then
            awards[#awards + 1] = award
        end
    end
    local timed = L.timed or Story:GetTimeLimit() ~= 0
    grant(7, timed and Story:GetCurrTime() * 3 < Story:GetTimeForLevel())
    grant(8, not L.race and L.lost == 0)
    grant(9, L.builds >= 10)
    grant(11, not L.race and not L.ran_dry)
    grant(12, (done[2] or 0) + (done[3] or 0) >= 50)
    grant(13, (done[11] or 0) >= 50)
    grant(14, (done[9] or 0) + (done[10] or 0) >= 30)
    grant(15, (done[13] or 0) >= 50)
    grant(16, L.earned > 10000)
    grant(17, L.upgraded_stops >= 10)
    grant(L.award, L.award ~= nil)
    return awards
end

-- The tutorial's steps run to the end before the level does.
local function tutorial_running()
    for step = 1, 8 do
        if Story:FlagPresent("help" .. step) then
            return true
        end
    end
    return false
end

local function finish(L, won)
    L.finished = true
    if won then
        for _, award in ipairs(earned_awards(L)) do
            Story:AddAward(award)
        end
        Story:StartSound(SOUND.won)
    else
        Story:StartSound(SOUND.lost)
        Story:SetFlag("bad condition")
    end
    Story:SetState(1)
end

function M.level(L)
    local layout = dofile("data/script/scene/layout/" .. L.theme .. ".lua")
    L.race = layout.race
    L.bar_targets = { [LOST] = L.lose_at }
    for _, goal in ipairs(L.goals) do
        L.bar_targets[goal[1]] = goal[2]
    end
    L.lost, L.cars_sent, L.truck_out, L.next_breakdown = 0, 0, {}, 20
    L.started, L.finished, L.ran_dry = false, false, false
    L.done, L.builds, L.earned, L.upgraded_stops = {}, 0, 0, 0

    function on_init()
        declare_timing(L)
        declare_cars(L)
        declare_catalogue(L)
        declare_images(L, layout)
        declare_upgrades(L)
        fill_stock(L)
        declare_road(layout)
        declare_goals(L)
        declare_effects()
        if L.race then
            Story:MaxPoints(L.max_points or 10)
            Story:SetSpeedForPoints(L.points_seconds or 4.0)
            Story:SetRound(1)
        end
        if L.weather == "snow" then
            Story:SetSpeedSnow(0.05)
        elseif L.weather == "rain" then
            Story:SetSpeedRain(0.03)
        end
        Story:SetMoney(L.money)
    end

    -- The game calls on_load on a level of its own, and on a carried-over level that finds no saved
    -- station to carry: either way the level's own station is built.
    function on_load()
        build_station(L, layout)
    end

    function on_timer()
        if not L.started then
            -- A carried-over station brought its own times and stock; the level's own apply again.
            L.started = true
            declare_timing(L)
            fill_stock(L)
            if Story:GetPlaceCounter(1) == 0 then
                build_station(L, layout)
            end
            if L.weather == "snow" then
                Story:StartSnow(60)
            elseif L.weather == "rain" then
                Story:StartRain(80)
            end
        end
        for kind, since in pairs(L.truck_out) do
            if Story:GetCurrTime() - since > 60 then
                L.truck_out[kind] = nil
            end
        end
        fill_queue(L, layout)
        if L.breakdowns then
            maybe_break(L)
        end
    end

    function ok_work()
        local car, task, place = Story:GetWorkingAuto(), Story:GetCurrentTask(), Story:GetWorkingPlace()
        if car == REPAIR_TRUCK then
            add_to_goal(L, REPAIR_CALLS, 1)
            return
        end
        for kind, truck in pairs(TRUCKS) do
            if truck[1] == car then
                Story:SetResource(kind, Story:GetReservoar(kind))
                L.truck_out[kind] = nil
                add_to_goal(L, DELIVERIES, 1)
                Story:StartSound(SOUND.engine)
                return
            end
        end
        local price = SERVICE_PRICE[task] or 20
        Story:SetMoney(Story:GetMoney() + price)
        L.earned = L.earned + price
        L.done[task] = (L.done[task] or 0) + 1
        add_to_goal(L, MONEY, price)
        add_to_goal(L, SERVED, 1)
        if TASK_SLOT[task] then
            add_to_goal(L, TASK_SLOT[task], 1)
        end
        if L.car_goal[car] then
            add_to_goal(L, L.car_goal[car], 1)
        end
        if STOCK_NAME[task] then
            Story:SetResource(task, Story:GetResource(task) - 1)
        end
        if task == 2 or task == 3 then
            Story:StartSound(SOUND.wash)
        elseif task == 11 then
            Story:StartSound(SOUND.tyre)
        elseif task >= 6 and task <= 10 then
            Story:StartSound(SOUND.fuel)
        else
            Story:StartSound(SOUND.cash)
        end
        L.served = (L.served or 0) + 1
        if L.award_first_car and L.served == 1 then
            Story:AddAward(L.award_first_car)
        end
        if L.served % 10 == 0 then
            Story:AddMyBonus(2, 1)
        end
        -- Id 1 and count 0: the car waits until the effect has run once.
        local effect = (task == 2 or task == 3) and WASH_EFFECT or (task == 5 and REPAIR_EFFECT or RESULT_EFFECT)
        Story:CreateMyEffects(1, effect, 0, 0.05, Story:GetX(), Story:GetY())
    end

    function bad_work()
        if Story:GetWorkingPlace() == 0 then
            L.ran_dry = true
        end
        Story:StartSound(SOUND.horn)
    end

    function on_skip_auto()
        L.lost = L.lost + 1
        add_to_goal(L, LOST, 1)
        Story:StartSound(SOUND.horn)
    end

    function ok_build()
        L.builds = L.builds + 1
        add_to_goal(L, Story:ChangeBoden() and UPGRADES or BUILT, 1)
        -- The tutorial goes on once the rebuilt place has brought a bonus.
        Story:AddMyBonus(1, 1)
        Story:StartSound(SOUND.build)
    end

    function ok_demolish()
        Story:StartSound(SOUND.demolish)
    end

    function on_story_flag()
        local flag = Story:LastFlag()
        for kind, name in pairs(STOCK_NAME) do
            if flag == "need " .. name then
                Story:SetResource(kind, Story:GetReservoar(kind))
                Story:RemoveFlag(flag)
                Story:SetFlag(name .. " here")
                return
            end
        end
        if flag == "need remont" then
            local index = Story:GetPlaceForRepaire()
            if index ~= -1 then
                Story:SetPlaceProperty(index, 1)
                Story:SetStatePlace(index, 0)
                add_to_goal(L, REPAIR_CALLS, 1)
            end
            Story:RemoveFlag(flag)
            Story:SetFlag("remont here")
        end
    end

    if L.race then
        function ok_formula()
            Story:StartSound(({ [6] = SOUND.fuel, [11] = SOUND.tyre })[Story:GetCurrentTask()] or SOUND.engine)
        end

        function formula_points()
            local points = Story:GetCurrentPoints()
            add_to_goal(L, RACE_POINTS, points)
            add_to_goal(L, PIT_STOPS, 1)
            L.race_points = (L.race_points or 0) + points
            climb(L)
            L.stops = (L.stops or 0) + 1
            local task = Story:GetCurrentTask()
            for pit, pit_task in pairs(RACE_TASK) do
                if task == pit_task and Story:ExistUpgrade(pit, PIT_UPGRADE[pit]) == 1 then
                    L.upgraded_stops = L.upgraded_stops + 1
                end
            end
            if L.stops % 3 == 0 then
                Story:AddMyBonus(1, 1) -- pit upgrades are paid in these
            end
            if L.stops % 5 == 0 then
                add_to_goal(L, ROUNDS, 1)
                Story:SetRound(math.floor(L.stops / 5) + 1)
            end
        end
    end

    function on_level_finish()
        if L.finished or (L.tutorial and tutorial_running()) then
            return
        end
        if goals_met(L) or Story:Brutal() then
            finish(L, true)
        elseif not L.race and L.lose_at and L.lost >= L.lose_at then
            -- The failure panel names the cause.
            Story:SetFlag("cars lost")
            finish(L, false)
        end
    end

    function on_leave()
        Story:StopRain()
        Story:StopSnow()
    end
end

return M
