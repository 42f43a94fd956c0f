// A font for headless tests: every character from 32 up is the same number of pixels wide, lines are
// 16 pixels high. It keeps what it was made with and counts its deletion.
#pragma once

#include <algorithm>
#include <string>

#include "vantoru/font.h"

namespace testsupport {

class FixedAdvanceFont : public iFont {
public:
    explicit FixedAdvanceFont(int advance = 10, std::wstring face = L"fixed", int size = 10, int style = 0,
        int codePage = 0, int* deletions = nullptr)
        : advance(advance)
        , face(std::move(face))
        , size(size)
        , style(style)
        , codePage(codePage)
        , m_deletions(deletions)
    {
    }
    ~FixedAdvanceFont() override
    {
        if (m_deletions)
            ++*m_deletions;
    }

    int GetSize() override { return size; }
    void GetTextExtent(const wchar_t* text, int extent[2]) override
    {
        if (!text || !extent)
            return;
        int line = 0, widest = 0, lines = 1;
        for (; *text; ++text) {
            if (*text == L'\n') {
                line = 0;
                ++lines;
            } else if (*text >= 32) {
                line += advance;
                widest = std::max(widest, line);
            }
        }
        extent[0] = widest;
        extent[1] = lines * kLineHeight;
    }
    const wchar_t* GetFaceName() override { return face.c_str(); }
    HRESULT CreateGlyphTexture() override { return 0; }
    d3d::Texture* GetD3DTexture() override { return nullptr; }
    void Draw(int, int, float, const ArgbColour*, const wchar_t*, int) override { }

    static constexpr int kLineHeight = 16;
    int advance;
    std::wstring face;
    int size;
    int style;
    int codePage;

private:
    int* m_deletions;
};

}  // namespace testsupport
