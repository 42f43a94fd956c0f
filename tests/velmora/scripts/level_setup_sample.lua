-- Level script template: a carrier-campaign level that builds its own station.
--
-- A level script lives in data/script/scene/carrier/level_setup_NN.lua (or .../mission/...), NN being
-- the level number with two digits. At level start the game runs the file in a private Lua 5.2 context,
-- then calls the event functions below; each one is optional. The script reaches the game only through
-- the global Story, with the colon syntax: Story:GetMoney(). Pass exact types: whole numbers where a
-- method takes an int, decimals where it takes seconds or speeds, strings for image names (ASCII,
-- lower case, no ';').
--
-- The events, in the order a level meets them:
--   on_init          once, right after this file ran: declare everything the level uses
--   on_load          when the level builds its station (carrier 1, 7, 13 and 19-24, every mission level);
--                    the other carrier levels continue the station saved at the end of the previous one
--   on_timer         once per game minute while the game is not paused: bring cars, restock
--   ok_work          a car was served at a place that fits its task: pay, use stock, count goals
--   bad_work         a service ended at a place that did not fit (or had no stock)
--   on_skip_auto     a car left without service (out of patience, or dropped on an exit)
--   ok_build         the player built or upgraded a place (already paid)
--   ok_demolish      the player demolished a place (already paid)
--   on_story_flag    a story flag was set; Story:LastFlag() names it
--   on_level_finish  every frame until the level state is set: decide whether the level is won or lost
--   on_leave         the player leaves the level from the in-game menu

---------------------------------------------------------------------------------------------------
-- The level's numbers. Place types double as task numbers and stock ids: a car with task 6 wants
-- petrol, which a place of type 6 serves from resource 6.

local OFFICE, WASH, PETROL, DIESEL = 1, 2, 6, 8
local SEDAN, BUS = 3, 4                     -- car types
local PLOT = 1                              -- foundation id
local PALM = 100                            -- overlay object (types 100..179)
local SAND = 1                              -- floor tile id

local SERVICE_PRICE = { [WASH] = 30, [PETROL] = 40, [DIESEL] = 45 }
local FUEL = { [PETROL] = "benzin", [DIESEL] = "diesel" }   -- stock names of the "need ..." flags
local FUEL_CAPACITY = 40

-- Queue slots: the id 1 must exist. A car arrives from (path_x1, path_y1) and leaves towards
-- (path_x2, path_y2); neither x nor y may be equal at both ends of a path.
local QUEUE = {
    { id = 1, x = 880, y = 340, direction = 1, path_x1 = 1000, path_y1 = 200, path_x2 = 700, path_y2 = 520 },
    { id = 2, x = 800, y = 400, direction = 1, path_x1 = 1000, path_y1 = 260, path_x2 = 620, path_y2 = 580 },
}

-- Task bars of the HUD: the slot's vocabulary entry is the bar's label.
local GOAL_SLOT = 0         -- cars served
local GOAL_CARS = 10
local MAX_LOST_CARS = 5     -- more cars leaving unserved lose the level

local RESULT_EFFECT = 1     -- effect shown over a served car
local AWARD_FIRST_STATION = 2

-- The script's own state. The file runs again at every level start, so these start afresh.
local cars_sent = 0
local lost_cars = 0

---------------------------------------------------------------------------------------------------
function on_init()
    -- Timing. Every value must be above 0: a 0 stalls the cars.
    Story:SetProcessTimeInStation(3.0)    -- seconds of one service (divided by the place's staff)
    Story:SetProcessTimeInStack(6.0)      -- seconds per patience point of a waiting car
    Story:SetSpeedToFromStation(0.02)     -- seconds per 2-pixel step of a car driving in or out
    Story:SpeedAnimationProcess(0.05)
    Story:SetSpeedIcon(0.07)
    Story:SetTimeForLevel(300)            -- game minutes (about one real second each)
    Story:SetAutobahnDelay(5)             -- at least 1

    -- Car models: a sprite for each direction 1, 3, 7 and 9; then kind, person, tank (here the fuel
    -- task the car asks for) and special place type (0: an ordinary car, drawn at random).
    for _, car in ipairs({ { SEDAN, "sedanstripe", PETROL }, { BUS, "buswhite", DIESEL } }) do
        local id, sprite, fuel = car[1], car[2], car[3]
        for _, direction in ipairs({ 1, 3, 7, 9 }) do
            Story:AddAuto(id, direction, string.format("%s_%04d", sprite, direction))
        end
        Story:SetAutoParameters(id, 0, 1, fuel, 0)
        Story:SetAutoClass(id, 1)
    end

    -- Catalogue: an entry for every type and direction the level builds or shows; CreatePlace takes
    -- the image and offsets from it. Price 0: not offered in the build panel.
    Story:AddPlace(OFFICE, "office_01", 1, 0, 0)
    Story:AddPlace(WASH, "washer_01", 1, 800, 0)
    Story:AddPlace(PETROL, "benzin_01", 1, 500, 0)
    Story:AddPlace(DIESEL, "diesel_01", 1, 600, 0)
    Story:SetOffsetForAuto(WASH, 70, 30, 1)      -- where a served car stands; dx must not be 0
    Story:SetOffsetForAuto(PETROL, 60, 40, 1)
    Story:SetOffsetForAuto(DIESEL, 60, 40, 1)
    for _, type in ipairs({ WASH, PETROL, DIESEL }) do
        Story:SetNumberForBuild(type)            -- the carrier campaign offers only these (at most 10)
    end

    -- Images of plots, floor tiles and overlay objects.
    Story:AddFundament(PLOT, "bauplatz_01", 1)
    Story:AddBody(SAND, "sand_01")
    Story:AddOver(PALM, "palm_01")

    -- Upgrades: type, level, id, price and the two bonus prices. Id 19 allows demolition.
    Story:AddUpgrade(PETROL, 1, 0, 300, 0, 0)
    Story:AddUpgrade(PETROL, 1, 19, 50, 0, 0)

    -- Stock of every kind that serves cars: the capacity first, then the amount.
    for _, kind in ipairs({ PETROL, DIESEL }) do
        Story:SetReservoar(kind, FUEL_CAPACITY)
        Story:SetResource(kind, FUEL_CAPACITY)
    end
    Story:SetReservoar(WASH, 1)
    Story:SetResource(WASH, 1)

    -- Queue slots.
    for _, slot in ipairs(QUEUE) do
        Story:SetStackCoordinateAndDirection(slot.id, slot.x, slot.y, slot.direction)
        Story:SetPathCoordinate(slot.id, slot.path_x1, slot.path_y1, slot.path_x2, slot.path_y2)
    end

    -- Exits 0 and 1: a marker, the four corners of the drop zone (the first x must not be 0) and
    -- the direction a car leaves in.
    Story:SetOutXY(0, 150, 600)
    Story:SetOutPathX(0, 100, 250, 250, 100)
    Story:SetOutPathY(0, 560, 560, 700, 700)
    Story:SetOutPathDirection(0, 1)
    Story:SetOutXY(1, 900, 600)
    Story:SetOutPathX(1, 850, 1000, 1000, 850)
    Story:SetOutPathY(1, 560, 560, 700, 700)
    Story:SetOutPathDirection(1, 9)

    -- The road: lanes numbered 1, 2, ... in the order they are made.
    Story:SetAutoBahn(1, 0.02, 3)                 -- seconds per step, direction
    Story:SetAutoBahnPoints(1, -100, 120, 1100, 720)
    Story:SetAutoBahnMoveStep(1, 2)
    Story:AddTransportToAutobahn(1, 3)

    -- The goal bar: value 0, target GOAL_CARS.
    Story:SetMessage(GOAL_SLOT, 0, GOAL_CARS)
    Story:ActivateMessageStatus(GOAL_SLOT)

    -- Effects: kind 20 is the smoke of Story:StartSmoke, kind 9 the bonus fly-in; plus every kind
    -- the script starts.
    Story:CreateEffects(20, "smoke_", 15, 30, 40)
    Story:CreateEffects(9, "bonusfly_", 20, 0, 0)
    Story:CreateEffects(RESULT_EFFECT, "money_", 14, 20, 20)

    Story:AddBonus(1, "bonus_star", 1, 0)
    Story:SetMoney(1000)
end

---------------------------------------------------------------------------------------------------
function on_load()
    -- Plots first; a place stands on a plot with the same x, y and direction, and the plot's value
    -- is the type on it (-1: free). A place's value must be above 0 or it cannot be clicked.
    local station = {
        { type = OFFICE, x = 520, y = 280 },
        { type = PETROL, x = 268, y = 492 },
        { type = DIESEL, x = 420, y = 420 },
    }
    for _, place in ipairs(station) do
        Story:CreateFundament(PLOT, place.x, place.y, 1, place.type)
        Story:CreatePlace(place.type, place.x, place.y, 1, 1)
    end
    Story:CreateFundament(PLOT, 620, 500, 1, -1)   -- a free plot to build on

    Story:SetPersonal(PETROL, 1)                   -- staff of the first place of the type
    Story:SetPersonal(DIESEL, 1)
    for type, price in pairs(SERVICE_PRICE) do
        Story:SetPrice(type, price)                -- shown over the place; ok_work pays it
    end

    Story:AddMyBody(SAND, 0, 0)
    Story:AddMyOver(PALM, 60, 120)
    Story:SetBoden(1)
end

---------------------------------------------------------------------------------------------------
-- The fuel a car asks for: its tank value, which on_init set to a fuel task.
local function fuel_task(car)
    local tank = Story:GetBakAuto(car)
    if tank == DIESEL then
        return DIESEL
    end
    return PETROL
end

function on_timer()
    -- A new car for every free slot; it drives in along the slot's path.
    for _, slot in ipairs(QUEUE) do
        if Story:StackFree(slot.id) == 1 then
            local car = Story:GetRandomAuto(-1)
            if car ~= -1 then
                cars_sent = cars_sent + 1
                Story:ClearTaskList(slot.id)
                Story:AddToTaskList(slot.id, fuel_task(car))    -- up to five tasks, served in order
                if cars_sent % 3 == 0 then
                    Story:AddToTaskList(slot.id, WASH)
                end
                Story:AddToInput(slot.id, 0, car)
                Story:PathInStack(slot.id, slot.direction, car)
            end
        end
    end
end

---------------------------------------------------------------------------------------------------
function ok_work()
    local task = Story:GetCurrentTask()
    Story:SetMoney(Story:GetMoney() + (SERVICE_PRICE[task] or 0))
    if FUEL[task] then
        Story:SetResource(task, Story:GetResource(task) - 1)
    end

    local served = Story:GetMessageReal(GOAL_SLOT) + 1
    Story:SetMessage(GOAL_SLOT, served, -1)        -- -1 keeps the target
    if served % 5 == 0 then
        Story:AddMyBonus(1, 1)
    end

    -- Id 1 with count 0: the car waits until the effect has run once.
    Story:CreateMyEffects(1, RESULT_EFFECT, 0, 0.05, Story:GetX(), Story:GetY())
end

function bad_work()
    -- Place 0 means the place had no stock left; otherwise Story:GetPlace() is the wrong place.
    if Story:GetWorkingPlace() == 0 then
        Story:Log("a car found no stock")
    end
end

function on_skip_auto()
    lost_cars = lost_cars + 1
end

function ok_build()
    -- Carrier level 1's tutorial needs a bonus here; other levels may leave this out.
end

function ok_demolish()
end

---------------------------------------------------------------------------------------------------
function on_story_flag()
    -- The HUD sets "need <stock>" when the player clicks a low gauge: refill it and stop the hint.
    local flag = Story:LastFlag()
    for kind, name in pairs(FUEL) do
        if flag == "need " .. name then
            Story:SetResource(kind, Story:GetReservoar(kind))
            Story:RemoveFlag(flag)
            Story:SetFlag(name .. " here")
        end
    end
end

function on_level_finish()
    if lost_cars > MAX_LOST_CARS then
        Story:SetFlag("bad condition")   -- lost; set it before the level state
        Story:SetState(1)
    elseif Story:GetMessageReal(GOAL_SLOT) >= Story:GetMessageTarget(GOAL_SLOT) or Story:Brutal() then
        Story:AddAward(AWARD_FIRST_STATION)   -- before the level state, so that the award shows
        Story:SetState(1)
    end
end

function on_leave()
    Story:StopRain()
    Story:StopSnow()
end
