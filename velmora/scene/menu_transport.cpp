#include "scene/menu_transport.h"

namespace Scene {

MenuTransport::MenuTransport()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuTransport::LoadTextures()
{
    LoadImageSet(3, L"menu_transport");
    LoadImageSet(9, L"menu_transport_over");
    LoadImageSet(7, L"menu_icon");
    LoadImageSet(8, L"menu_icon_wait");
}

void MenuTransport::FreeTextures()
{
    ImageSets[3].Clear();
    ImageSets[9].Clear();
    ImageSets[7].Clear();
    ImageSets[8].Clear();
}

void MenuTransport::DrawSkipZones() { }

void MenuTransport::PickStationCar() { }

void MenuTransport::UpdateQueueHover() { }

void MenuTransport::UpdateRoadTraffic() { UpdateFade(); }

void MenuTransport::UpdateService() { }

void MenuTransport::UpdatePatience() { }

void MenuTransport::DropCar() { }

}  // namespace Scene
