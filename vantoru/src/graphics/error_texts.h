// The texts of the engine's error box.
#pragma once

#include <string>

#include "plat/win_types.h"

namespace graphics {

constexpr const wchar_t* ErrorBoxCaption = L"Vantor DLL";
constexpr const wchar_t* ExitSuffix = L"\n\nThis program will now exit.";
constexpr const wchar_t* ReferenceSuffix = L"\n\nSwitching to the reference rasterizer,\na software device that "
                                           L"implements the entire\nDirect3D feature set, but runs very slowly.";

// The box text of a result code; the generic text for codes without their own.
std::wstring EngineErrorText(HRESULT code);

}  // namespace graphics
