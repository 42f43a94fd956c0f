// The graphics device: creation on the host's window, screen modes, the frame calls and
// lost-device recovery. One object per process, handed out by InitEngine.
#pragma once

#include <cstdint>

#include "plat/win_types.h"
#include "vantoru/d3d_types.h"
#include "vantoru/draw_types.h"
#include "vantoru/export.h"

// The library's own interface number; InitEngine accepts any.
constexpr int EngineVersion = 521;

// Result codes of the device operations, alongside the platform's own failures.
namespace EngineError {
constexpr HRESULT NoDirect3D = MakeHresult(0x82000001u);
constexpr HRESULT NoWindow = MakeHresult(0x82000002u);
constexpr HRESULT NoCompatibleDevices = MakeHresult(0x82000003u);
constexpr HRESULT NoWindowableDevices = MakeHresult(0x82000004u);
constexpr HRESULT NoHardwareDevice = MakeHresult(0x82000005u);
constexpr HRESULT HalNotCompatible = MakeHresult(0x82000006u);
constexpr HRESULT NoWindowedHal = MakeHresult(0x82000007u);
constexpr HRESULT NoDesktopHal = MakeHresult(0x82000008u);
constexpr HRESULT NoHalThisMode = MakeHresult(0x82000009u);
constexpr HRESULT NonZeroRefCount = MakeHresult(0x8200000Au);
constexpr HRESULT MediaNotFound = MakeHresult(0x8200000Bu);
constexpr HRESULT ResetFailed = MakeHresult(0x8200000Cu);
}  // namespace EngineError

// Image file type of a screenshot: 0 by the file name's extension, then BMP, GIF, TIFF, PNG, JPEG.
using ImageFileType = std::int32_t;
namespace ImageFile {
constexpr ImageFileType ByExtension = 0;
constexpr ImageFileType Bmp = 1;
constexpr ImageFileType Gif = 2;
constexpr ImageFileType Tiff = 3;
constexpr ImageFileType Png = 4;
constexpr ImageFileType Jpeg = 5;
}  // namespace ImageFile

// A caller's filter of device behaviours: capabilities, vertex-processing behaviour, display format.
using ConfirmDeviceCallback = HRESULT (*)(const D3DCAPS8* caps, DWORD behaviour, D3DFORMAT format);

class VANTOR_API iGraphics {
public:
    // Creates the device on the window (null: the active window); width or height 0 take the client size.
    virtual HRESULT Create(HWND window, int width, int height, int bpp, int fullscreen) = 0;
    // Creates the device with the caller's filter of behaviours; no mode search.
    virtual HRESULT CreateWithConfirm(HWND window, int ignored, ConfirmDeviceCallback confirm) = 0;
    // Releases everything and returns to the constructed state.
    virtual void Cleanup() = 0;
    // A reserved block of 256 zero bytes.
    virtual void* GetAdapterInfo() = 0;
    virtual HRESULT BeginScene() = 0;
    // Draws everything queued in the frame, then ends the scene.
    virtual HRESULT EndScene() = 0;
    // Presents the back buffer, retrying after a reset; 0 on success.
    virtual HRESULT Present() = 0;
    // Resets the device; on success the record becomes the current presentation parameters.
    virtual HRESULT Reset(const D3DPRESENT_PARAMETERS* parameters) = 0;
    virtual HRESULT ToggleFullscreen() = 0;
    virtual HRESULT ChangeMode(int width, int height, int bpp, int minDepthBits, int minStencilBits, bool fullscreen)
        = 0;
    virtual void GetPresentParameters(D3DPRESENT_PARAMETERS* out) = 0;
    virtual HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, ArgbColour colour, float z, DWORD stencil)
        = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    // Saves a rectangle of the back buffer, scaled to size, as an image file.
    virtual HRESULT SaveScreenshot(
        const RECT* source, const RECT* size, const wchar_t* path, D3DFORMAT format, ImageFileType type)
        = 0;
    // Copies a rectangle of the back buffer, scaled to size, into a new 32-bit buffer (array delete).
    virtual HRESULT ReadBackBuffer(const RECT* source, const RECT* size, BYTE** pixels) = 0;
    // Bytes held by textures.
    virtual int GetTextureMemory() = 0;
    // Lost-device test and recovery, run before each frame; E_FAIL while the device is lost.
    virtual HRESULT CheckDevice() = 0;
    virtual ~iGraphics() = default;
};
