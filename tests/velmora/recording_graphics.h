// A graphics device for the game's headless tests: it records the name of every call that changes the
// device or draws a frame, and reports success.
#pragma once

#include <string>
#include <vector>

#include "plat/text.h"
#include "vantoru/graphics.h"

namespace testsupport {

// Each call that changes the device or draws appends its name to calls and returns 0, adding the
// mode size, clear flags or screenshot arguments where they apply. Queries answer from the public
// fields.
class RecordingGraphics : public iGraphics {
public:
    std::vector<std::string> calls;
    int textureMemory = 0;
    HRESULT deviceCheck = 0;  // what CheckDevice answers

    HRESULT Create(HWND, int, int, int, int) override { return Record("Create"); }
    HRESULT CreateWithConfirm(HWND, int, ConfirmDeviceCallback) override { return Record("CreateWithConfirm"); }
    void Cleanup() override { Record("Cleanup"); }
    void* GetAdapterInfo() override { return nullptr; }
    HRESULT BeginScene() override { return Record("BeginScene"); }
    HRESULT EndScene() override { return Record("EndScene"); }
    HRESULT Present() override { return Record("Present"); }
    HRESULT Reset(const D3DPRESENT_PARAMETERS*) override { return Record("Reset"); }
    HRESULT ToggleFullscreen() override { return Record("ToggleFullscreen"); }
    // Records for example "ChangeMode 1024x768 full"; the three unnamed int arguments are not
    // recorded, so tests can match only size and window mode.
    HRESULT ChangeMode(int width, int height, int, int, int, bool fullscreen) override
    {
        return Record(
            "ChangeMode " + std::to_string(width) + "x" + std::to_string(height) + (fullscreen ? " full" : " window"));
    }
    void GetPresentParameters(D3DPRESENT_PARAMETERS*) override { }
    // Only the flags go into the record, so a Clear with flags 3 records "Clear 3"; rectangles,
    // colour, depth and stencil are ignored.
    HRESULT Clear(DWORD, const D3DRECT*, DWORD flags, ArgbColour, float, DWORD) override
    {
        return Record("Clear " + std::to_string(flags));
    }
    HRESULT SetRenderState(D3DRENDERSTATETYPE, DWORD) override { return 0; }
    HRESULT screenshotResult = 0;  // what SaveScreenshot answers
    // A null rectangle or path is written as "null" and a rectangle as left,top,right,bottom; the
    // result is screenshotResult, not Record's 0.
    HRESULT SaveScreenshot(
        const RECT* source, const RECT* size, const wchar_t* path, D3DFORMAT format, ImageFileType type) override
    {
        auto rect = [](const RECT* r) {
            return r ? std::to_string(r->left) + "," + std::to_string(r->top) + "," + std::to_string(r->right) + ","
                    + std::to_string(r->bottom)
                     : std::string("null");
        };
        Record("SaveScreenshot " + rect(source) + " " + rect(size) + " "
            + (path ? plat::WideToUtf8(path) : std::string("null")) + " format " + std::to_string(format) + " type "
            + std::to_string(type));
        return screenshotResult;
    }
    // Always fails, so code that reads the back buffer takes its failure path in tests.
    HRESULT ReadBackBuffer(const RECT*, const RECT*, BYTE**) override { return E_FAIL; }
    int GetTextureMemory() override { return textureMemory; }
    HRESULT CheckDevice() override { return deviceCheck; }

    // Matches whole entries only, so "Clear" does not count a recorded "Clear 0".
    int Count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call;
        return n;
    }

private:
    HRESULT Record(std::string call)
    {
        calls.push_back(std::move(call));
        return 0;
    }
};

}  // namespace testsupport
