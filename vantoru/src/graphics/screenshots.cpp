// Screenshots and back-buffer reads of the graphics device: the back buffer is read through its
// read-only lock on either back end, point-sampled to the size asked for and, for a screenshot,
// reduced to the colours of the pixel format before it is encoded.
#include <cstdio>
#include <string>

#include "graphics/graphics_device.h"
#include "graphics/screenshot_files.h"
#include "images/image.h"
#include "images/pixel_reader.h"
#include "images/pixel_writer.h"
#include "plat/paths.h"
#include "plat/text.h"

namespace graphics {
namespace {

// Failing steps go to the debugging output with the place they failed at.
void ReportStep(int line, const std::string& step)
{
    std::fprintf(stderr, "src/graphics/graphics(%d): %s\n", line, step.c_str());
}

// Rows of the back buffer surface as colours.
HRESULT ReadSurface(d3d::Surface* surface, std::vector<std::uint32_t>* argb, UINT* width, UINT* height)
{
    D3DSURFACE_DESC desc {};
    HRESULT hr = surface->GetDesc(&desc);
    if (FAILED(hr))
        return hr;
    if (!images::CanReadColours(desc.Format))
        return D3DERR_INVALIDCALL;
    D3DLOCKED_RECT locked {};
    hr = surface->LockRect(&locked, nullptr, D3DLOCK_READONLY);
    if (FAILED(hr))
        return hr;
    const bool read = images::ReadPixels(static_cast<const std::uint8_t*>(locked.pBits),
        static_cast<std::size_t>(locked.Pitch), desc.Format, desc.Width, desc.Height, argb);
    surface->UnlockRect();
    *width = desc.Width;
    *height = desc.Height;
    return read ? S_OK : D3DERR_INVALIDCALL;
}

// The colours as a surface of the format holds them: each goes through the format's bits and back.
bool ReduceToFormat(std::vector<std::uint32_t>& argb, D3DFORMAT format)
{
    if (!images::CanWriteColours(format) || !images::CanReadColours(format))
        return false;
    std::uint8_t bytes[4] = {};
    std::vector<std::uint32_t> one;
    for (std::uint32_t& colour : argb) {
        images::EncodeColour(colour, format, bytes);
        images::ReadPixels(bytes, sizeof bytes, format, 1, 1, &one);
        colour = one[0];
    }
    return true;
}

}  // namespace

HRESULT GraphicsDevice::ReadScaledBackBuffer(
    const RECT* source, const RECT* size, std::vector<std::uint32_t>* argb, UINT* width, UINT* height)
{
    if (!size)
        return E_FAIL;
    d3d::Surface* backBuffer = nullptr;
    HRESULT hr = m_device ? m_device->GetBackBuffer(0, &backBuffer) : D3DERR_INVALIDCALL;
    if (FAILED(hr)) {
        ReportStep(__LINE__, "GetBackBuffer");
        return hr;
    }
    std::vector<std::uint32_t> whole;
    UINT backWidth = 0, backHeight = 0;
    hr = ReadSurface(backBuffer, &whole, &backWidth, &backHeight);
    backBuffer->Release();
    if (FAILED(hr)) {
        ReportStep(__LINE__, "GetBackBuffer");
        return hr;
    }

    const long long outWidth = static_cast<long long>(size->right) - size->left;
    const long long outHeight = static_cast<long long>(size->bottom) - size->top;
    if (outWidth <= 0 || outHeight <= 0 || !images::SizeAllowed(outWidth, outHeight)) {
        ReportStep(__LINE__, "CreateImageSurface");
        return D3DERR_INVALIDCALL;
    }
    const RECT area = source ? *source : RECT {0, 0, static_cast<LONG>(backWidth), static_cast<LONG>(backHeight)};
    if (area.left < 0 || area.top < 0 || area.right <= area.left || area.bottom <= area.top
        || area.right > static_cast<LONG>(backWidth) || area.bottom > static_cast<LONG>(backHeight)) {
        char text[96];
        std::snprintf(text, sizeof text, "CreateSurfaceFromSurface from %ix%i to %ix%i.", static_cast<int>(backWidth),
            static_cast<int>(backHeight), static_cast<int>(outWidth), static_cast<int>(outHeight));
        ReportStep(__LINE__, text);
        return D3DERR_INVALIDCALL;
    }

    // Point sampling: each pixel takes the source pixel under its centre.
    const long long areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
    argb->assign(static_cast<std::size_t>(outWidth * outHeight), 0);
    for (long long y = 0; y < outHeight; ++y) {
        const long long sourceY = area.top + (2 * y + 1) * areaHeight / (2 * outHeight);
        for (long long x = 0; x < outWidth; ++x) {
            const long long sourceX = area.left + (2 * x + 1) * areaWidth / (2 * outWidth);
            (*argb)[static_cast<std::size_t>(y * outWidth + x)]
                = whole[static_cast<std::size_t>(sourceY * backWidth + sourceX)];
        }
    }
    *width = static_cast<UINT>(outWidth);
    *height = static_cast<UINT>(outHeight);
    return S_OK;
}

HRESULT GraphicsDevice::SaveScreenshot(
    const RECT* source, const RECT* size, const wchar_t* path, D3DFORMAT format, ImageFileType type)
{
    if (!path)
        return E_FAIL;
    const std::string file = plat::ResolveForWrite(plat::WideToUtf8(plat::NormalizeSeparators(path)));
    std::vector<std::uint32_t> argb;
    UINT width = 0, height = 0;
    HRESULT hr = ReadScaledBackBuffer(source, size, &argb, &width, &height);
    if (SUCCEEDED(hr) && !ReduceToFormat(argb, format)) {
        ReportStep(__LINE__, "CreateImageSurface");
        hr = D3DERR_INVALIDCALL;
    }
    // Nothing was written yet: a file already at the path stays.
    if (FAILED(hr))
        return hr;
    hr = SaveScreenshotFile(file, argb, width, height, format, type);
    if (FAILED(hr)) {
        ReportStep(__LINE__, "SaveImage");
        // A failed save leaves no file under its name.
        std::remove(file.c_str());
    }
    return hr;
}

HRESULT GraphicsDevice::ReadBackBuffer(const RECT* source, const RECT* size, BYTE** pixels)
{
    if (!pixels)
        return E_FAIL;
    std::vector<std::uint32_t> argb;
    UINT width = 0, height = 0;
    const HRESULT hr = ReadScaledBackBuffer(source, size, &argb, &width, &height);
    if (FAILED(hr))
        return hr;
    delete[] * pixels;
    *pixels = new BYTE[argb.size() * 4];
    for (std::size_t i = 0; i < argb.size(); ++i)
        images::EncodeColour(argb[i], D3DFMT_A8R8G8B8, *pixels + i * 4);
    return S_OK;
}

}  // namespace graphics
