// A rasteriser over FreeType faces: the face fontconfig matched, and further faces that supply the
// characters it lacks. Bold and italic are synthesised when a face has no such style of its own.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fonts/rasteriser.h"

namespace fonts {

struct FaceFile {
    std::string path;
    int index = 0;
};

class FreeTypeLibrary;

class FreeTypeRasteriser : public Rasteriser {
public:
    // Finds a file that has the character; empty path when there is none.
    using FallbackFinder = std::function<FaceFile(char32_t)>;

    // Null when the face cannot be opened at the size.
    static std::unique_ptr<FreeTypeRasteriser> Open(std::shared_ptr<FreeTypeLibrary> library, const FaceFile& file,
        const FontRequest& request, FallbackFinder fallback);
    ~FreeTypeRasteriser() override;

    CellSize Measure(char32_t c) override;
    void Draw(char32_t c, std::uint8_t* pixels, int pitch, int width, int height, int x, int y) override;

private:
    struct Face;
    FreeTypeRasteriser(std::shared_ptr<FreeTypeLibrary> library, const FontRequest& request, FallbackFinder fallback);
    // The face that draws the character (the first face when none has it) and its glyph index.
    Face& FaceFor(char32_t c, unsigned* glyph);
    // Loads the glyph into the face's slot, with the synthetic styles; false when it fails.
    bool Load(Face& face, unsigned glyph);

    std::shared_ptr<FreeTypeLibrary> m_library;
    FontRequest m_request;
    FallbackFinder m_fallback;
    std::vector<std::unique_ptr<Face>> m_faces;  // the first is the matched face
    std::map<std::string, bool> m_triedFiles;
    std::map<char32_t, std::size_t> m_faceOfCharacter;  // characters the first face lacks
    int m_ascent = 0;
    int m_lineHeight = 0;
};

// FreeType's library object, shared by the source and every rasteriser it opened.
std::shared_ptr<FreeTypeLibrary> StartFreeType();

}  // namespace fonts
