// Drawing an atlas image part by part: as it is, in blocks, turned, stretched or fitted into a box.
#include "app/engine_pointers.h"
#include "app/ui/page_manager.h"
#include "vantoru/render.h"

namespace {
// A function-local static made on first use and shared by every CPageManager.
CPageManager::DrawObserver& Observer()
{
    static CPageManager::DrawObserver observer;
    return observer;
}
}  // namespace

// Moving in an empty function makes Observer() test false, which turns notification off.
void CPageManager::SetDrawObserver(DrawObserver observer) { Observer() = std::move(observer); }

const cPageDescriptor::Image* CPageManager::FindForDrawing(
    const wchar_t* name, int x, int y, int width, int height, ArgbColour colour) const
{
    const cPageDescriptor::Image* image = Find(name);
    // The observer hears only of images that are found, and gets the caller's name pointer
    // (possibly an alias), before any texture is set.
    if (image && Observer())
        Observer()(DrawnImage {name, x, y, width, height, colour});
    return image;
}

bool CPageManager::SetPageTexture(const cPageDescriptor::Part& part) const
{
    // A part past the pages names no page of the atlas; it was reported when the atlas was loaded.
    if (part.page < 0 || part.page >= static_cast<int>(m_pages.size()))
        return false;
    // Get may make a page's texture that is still on its way, which is why m_pages is mutable.
    g_render->SetTexture(m_pages[static_cast<std::size_t>(part.page)].Get());
    return true;
}

void CPageManager::Draw(
    const wchar_t* name, int x, int y, int width, int height, int red, int green, int blue, int alpha)
{
    DrawTinted(name, x, y, width, height, MakeARGB(alpha, red, green, blue));
}

void CPageManager::DrawTinted(const wchar_t* name, int x, int y, int width, int height, ArgbColour colour)
{
    const cPageDescriptor::Image* image = FindForDrawing(name, x, y, width, height, colour);
    if (!image || !g_render)
        return;
    // The colour is set once before the loop and is still set on the renderer after the draw.
    g_render->SetColour(colour);
    // Either size being nonzero switches to blocks: width 32 and height 0 draws 32×0 blocks, while
    // 0 and 0 draws each part whole.
    const bool block = width != 0 || height != 0;
    for (const cPageDescriptor::Part& part : image->parts) {
        if (!SetPageTexture(part))
            continue;
        g_render->Blit(part.x, part.y, x + part.offsetX, y + part.offsetY, block ? width : part.width,
            block ? height : part.height, nullptr, 0.0f);
    }
}

void CPageManager::DrawRotated(const wchar_t* name, int x, int y, int width, int height, int red, int green, int blue,
    int alpha, float angleDegrees)
{
    const cPageDescriptor::Image* image = FindForDrawing(name, x, y, width, height, MakeARGB(alpha, red, green, blue));
    if (!image || !g_render)
        return;
    g_render->SetColour(MakeARGB(alpha, red, green, blue));
    const bool block = width != 0 || height != 0;
    for (const cPageDescriptor::Part& part : image->parts) {
        if (!SetPageTexture(part))
            continue;
        // The centre uses the width and height passed in, not the part's, with integer halving (a
        // width of 5 adds 2), so with 0 and 0 each part turns about its top-left corner.
        const FloatPoint centre {
            static_cast<float>(x + part.offsetX + width / 2), static_cast<float>(y + part.offsetY + height / 2)};
        g_render->Blit(part.x, part.y, x + part.offsetX, y + part.offsetY, block ? width : part.width,
            block ? height : part.height, &centre, angleDegrees);
    }
}

void CPageManager::DrawStretched(
    const wchar_t* name, int x, int y, int width, int height, int red, int green, int blue, int alpha)
{
    const cPageDescriptor::Image* image = FindForDrawing(name, x, y, width, height, MakeARGB(alpha, red, green, blue));
    if (!image || !g_render)
        return;
    g_render->SetColour(MakeARGB(alpha, red, green, blue));
    // Every part is stretched into the same box, so parts overlay one another and their offsets
    // are ignored.
    const RECT destination {x, y, x + width, y + height};
    for (const cPageDescriptor::Part& part : image->parts) {
        if (!SetPageTexture(part))
            continue;
        const RECT source {part.x, part.y, part.x + part.width, part.y + part.height};
        g_render->DrawSprite(&source, &destination, nullptr, 0.0f);
    }
}

void CPageManager::DrawFitted(const wchar_t* name, int x1, int y1, int x2, int y2)
{
    // Drawn in the renderer's colour, which is not known here: the observer is told 0.
    const cPageDescriptor::Image* image = FindForDrawing(name, x1, y1, x2 - x1, y2 - y1, 0);
    if (!image || !g_render)
        return;
    for (const cPageDescriptor::Part& part : image->parts) {
        // A part without area has no proportions to keep.
        if (part.width <= 0 || part.height <= 0 || !SetPageTexture(part))
            continue;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        // A 200×100 part in a 300×300 box gets scaleY 0.5 and fills 300×150; a 100×200 part fills
        // 150×300; a square part fills the whole box.
        if (part.width > part.height)
            scaleY = static_cast<float>(part.height) / static_cast<float>(part.width);
        else
            scaleX = static_cast<float>(part.width) / static_cast<float>(part.height);
        const RECT source {part.x, part.y, part.x + part.width, part.y + part.height};
        // The scaled sizes are truncated toward zero by the cast to LONG.
        const RECT destination {x1, y1, x1 + static_cast<LONG>(static_cast<float>(x2 - x1) * scaleX),
            y1 + static_cast<LONG>(static_cast<float>(y2 - y1) * scaleY)};
        g_render->DrawSprite(&source, &destination, nullptr, 0.0f);
    }
}
