/*
 * Turns font requests into FreeType rasterisers by way of fontconfig. MakeSystemFontSource loads
 * the system configuration, then an optional extra configuration file and font folder.
 * FontconfigSource turns each request into a pattern of weight, slant, pixel size, scalability and
 * optional monospacing, matches it to a font file, and opens that file. Each rasteriser it opens
 * carries a finder that, for a character its face lacks, matches the same style again with that
 * character required. ApplicationFonts makes one source per process on its first call, and falls
 * back to a source that opens nothing.
 */
#include "fonts/system_fonts.h"

#include <fontconfig/fontconfig.h>

#include "fonts/freetype_rasteriser.h"
#include "plat/folders.h"
#include "plat/paths.h"
#include "plat/text.h"

namespace fonts {
namespace {

class FontconfigSource : public FontSource {
public:
    FontconfigSource(FcConfig* config, std::shared_ptr<FreeTypeLibrary> library)
        : m_config(config)
        , m_library(std::move(library))
    {
    }
    ~FontconfigSource() override { FcConfigDestroy(m_config); }
    // Copying is deleted because the destructor destroys m_config; two copies would destroy it
    // twice.
    FontconfigSource(const FontconfigSource&) = delete;
    FontconfigSource& operator=(const FontconfigSource&) = delete;

    std::unique_ptr<Rasteriser> Open(const FontRequest& request) override
    {
        // The finder captures this and a copy of the request, so it must not be called after this
        // source is destroyed. It runs a fresh fontconfig match for each character it is asked
        // about.
        FallbackFinder fallback = [this, request](char32_t c) { return FileWith(c, request); };
        const std::string face = plat::WideToUtf8(request.face);
        // If the matched file cannot be opened, a second try matches the fallback family on its
        // own. The result is null only when that try fails as well.
        if (auto rasteriser = FreeTypeRasteriser::Open(m_library, Match(face, request), request, fallback))
            return rasteriser;
        // The matched file would not open: the fallback family alone.
        return FreeTypeRasteriser::Open(m_library, Match(FallbackFamily, request), request, fallback);
    }

private:
    using FallbackFinder = FreeTypeRasteriser::FallbackFinder;

    // A pattern of the request's size and style, without a family.
    static FcPattern* StylePattern(const FontRequest& request)
    {
        // The caller owns the new pattern. Every caller passes it to Best, which destroys it.
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddDouble(pattern, FC_PIXEL_SIZE, request.pixelHeight);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        if (request.fixedPitch)
            FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
        return pattern;
    }

    // Consumes the pattern: it applies the configuration's substitutions and then the defaults,
    // matches, and destroys the pattern. It returns an empty FaceFile when nothing matches, when
    // mustHave is not 0 and the match's character set lacks it, or when the match has no file
    // path.
    FaceFile Best(FcPattern* pattern, char32_t mustHave)
    {
        FcConfigSubstitute(m_config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(m_config, pattern, &result);
        FcPatternDestroy(pattern);
        FaceFile file;
        if (!match)
            return file;
        FcChar8* path = nullptr;
        FcCharSet* characters = nullptr;
        const bool hasIt = mustHave == 0
            || (FcPatternGetCharSet(match, FC_CHARSET, 0, &characters) == FcResultMatch
                && FcCharSetHasChar(characters, mustHave));
        if (hasIt && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
            // The path points into match, so it is copied into the string before match is
            // destroyed below.
            file.path = reinterpret_cast<const char*>(path);
            // The face index within a collection file; a match without one uses face 0.
            if (FcPatternGetInteger(match, FC_INDEX, 0, &file.index) != FcResultMatch)
                file.index = 0;
        }
        FcPatternDestroy(match);
        return file;
    }

    // The face's family first, then the fallback family, so a name nothing knows never lands on
    // whatever the system would prefer.
    FaceFile Match(const std::string& face, const FontRequest& request)
    {
        FcPattern* pattern = StylePattern(request);
        // Both families go into the same pattern, so fontconfig prefers the requested family and
        // only then the fallback.
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(FallbackFamily));
        return Best(pattern, 0);
    }

    FaceFile FileWith(char32_t c, const FontRequest& request)
    {
        FcPattern* pattern = StylePattern(request);
        FcCharSet* characters = FcCharSetCreate();
        FcCharSetAddChar(characters, c);
        // The pattern keeps the set on its own, so the local set is destroyed at once.
        FcPatternAddCharSet(pattern, FC_CHARSET, characters);
        FcCharSetDestroy(characters);
        // Passing c again makes Best reject a best match that still does not contain the
        // character.
        return Best(pattern, c);
    }

    FcConfig* m_config;
    std::shared_ptr<FreeTypeLibrary> m_library;
};

// Opens nothing: the engine without fontconfig or FreeType.
class NoFonts : public FontSource {
public:
    std::unique_ptr<Rasteriser> Open(const FontRequest&) override { return nullptr; }
};

// fontconfig looks for a relative file name in its own folder, not the current one.
std::string Absolute(const std::string& path)
{
    // An empty name stays empty, so the caller skips it. A relative name is joined to the current
    // folder; for example "data/fonts" becomes that folder's "data/fonts".
    return path.empty() || path.front() == '/' ? path : plat::JoinPath(plat::CurrentFolder(), path);
}

}  // namespace

std::unique_ptr<FontSource> MakeSystemFontSource(const std::string& configFileName, const std::string& fontFolderName)
{
    const std::string configFile = Absolute(configFileName), fontFolder = Absolute(fontFolderName);
    // FreeType is started first; if it fails, no fontconfig configuration is created.
    auto library = StartFreeType();
    if (!library)
        return nullptr;
    // The system's configuration (its font folders and rules), then ours with the game's names.
    FcConfig* config = FcInitLoadConfig();
    if (!config)
        return nullptr;
    // A missing file is skipped. FcFalse means a file that cannot be read is not reported.
    if (!configFile.empty() && plat::FileExists(configFile))
        FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(configFile.c_str()), FcFalse);
    // The system's fonts are built before the application folder is added to the built set.
    FcConfigBuildFonts(config);
    if (!fontFolder.empty() && plat::IsFolder(fontFolder))
        FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(fontFolder.c_str()));
    // The source takes over config and destroys it in its destructor.
    return std::make_unique<FontconfigSource>(config, std::move(library));
}

FontSource& ApplicationFonts()
{
    // A function-local static is initialised once, on the first call, even when several threads
    // call at the same time.
    static std::unique_ptr<FontSource> source = [] {
        std::unique_ptr<FontSource> made = MakeSystemFontSource("data/fonts/fonts.conf", "data/fonts");
        if (!made)
            made = std::make_unique<NoFonts>();
        return made;
    }();
    return *source;
}

}  // namespace fonts
