/*
 * Maps the engine's error codes, plus the system's out-of-memory and out-of-video-memory codes, to
 * the multi-line texts of the error box. Any other code, success codes included, gets the generic
 * text.
 */
#include "graphics/error_texts.h"

#include "vantoru/graphics.h"

namespace graphics {

std::wstring EngineErrorText(HRESULT code)
{
    // Each text breaks its lines by hand with \n, at about forty characters per line.
    switch (code) {
    case EngineError::NoDirect3D:
        return L"Could not initialize Direct3D. You may\nwant to check that the latest version of\nDirectX is "
               L"correctly "
               L"installed on your\nsystem.";
    case EngineError::NoCompatibleDevices: return L"Could not find any compatible Direct3D\ndevices.";
    case EngineError::NoWindowableDevices:
        return L"This sample cannot run in a desktop\nwindow with the current display settings.\nPlease change your "
               L"desktop settings to a\n16- or 32-bit display mode and re-run the\nprogram.";
    case EngineError::NoHardwareDevice: return L"No hardware-accelerated Direct3D devices\nwere found.";
    case EngineError::HalNotCompatible:
        return L"This program requires functionality that is\nnot available on your Direct3D hardware\naccelerator.";
    case EngineError::NoWindowedHal:
        return L"Your Direct3D hardware accelerator cannot\nrender into a window.\nRun the configuration dialog to see "
               L"a\nlist of available devices and modes.";
    case EngineError::NoDesktopHal:
        return L"Your Direct3D hardware accelerator cannot\nrender into a window with the current\ndesktop display "
               L"settings.\nRun the configuration dialog to see a\nlist of available devices and modes.";
    case EngineError::NoHalThisMode:
        return L"This program requires functionality that is\nnot available on your Direct3D hardware\naccelerator "
               L"with the current desktop display\nsettings.\nRun the configuration dialog to see a\nlist of "
               L"available devices and modes.";
    case EngineError::NonZeroRefCount:
        return L"A D3D object has a non-zero reference\ncount (meaning things were not properly\ncleaned up).";
    case EngineError::MediaNotFound: return L"Could not load required media.";
    case EngineError::ResetFailed: return L"Could not reset the Direct3D device.";
    // These two are platform codes and not engine codes; the switch compiles only while no
    // EngineError value equals them.
    case E_OUTOFMEMORY: return L"Not enough memory.";
    case D3DERR_OUTOFVIDEOMEMORY: return L"Not enough video memory.";
    // The generic text for any code not listed above.
    default: return L"Generic application error. Enable\ndebug output for detailed information.";
    }
}

}  // namespace graphics
