// The cars screen: road traffic, the arrival queue, the cars at the places, picking up and dropping
// cars, their service and patience, and the race actions.
#pragma once

#include "scene/menu_prototype.h"

namespace Scene {

class MenuTransport : public MenuPrototype {
public:
    MenuTransport();

    void LoadTextures() override;
    void FreeTextures() override;

    // The two exit zones while a car is carried.
    virtual void DrawSkipZones();
    // Picks up a car standing at a place.
    virtual void PickStationCar();
    // The queue car under the mouse, and picking it up.
    virtual void UpdateQueueHover();
    // The per-frame driver: road traffic, queue cars and station cars.
    virtual void UpdateRoadTraffic();
    // Service progress of the cars at the places.
    virtual void UpdateService();
    // Patience of the waiting cars.
    virtual void UpdatePatience();
    // Releases the carried car onto the place the screen manager found under the mouse
    // (MenuManager::HoverPlace), or into an exit zone.
    virtual void DropCar();
};

}  // namespace Scene
