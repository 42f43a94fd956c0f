#include "scene/menu_file_dialog.h"

namespace Scene {

MenuFileDialog::MenuFileDialog()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuFileDialog::LoadTextures() { LoadImageSet(3, L"menu_filedialog"); }

void MenuFileDialog::FreeTextures() { ImageSets[3].Clear(); }

void MenuFileDialog::Update() { UpdateFade(); }

}  // namespace Scene
