// Picture files made into textures by the engine's own renderer (on the recording back end): a file
// that is there but gives no picture is named in one warning, whichever way it fails.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui/picture_file.h"
#include "image_claims.h"
#include "image_writer.h"
#include "log_capture.h"
#include "owned_memory_file.h"
#include "recording_rig.h"
#include "vantoru/texture.h"

namespace {

using tools::Bytes;

TEST(PictureFile, AFileThatGivesNoPictureIsNamedInOneWarning)
{
    vantoru_test::RecordingRig rig;
    ASSERT_EQ(rig.graphics.Create(nullptr, 1024, 768, 32, 1), S_OK);
    const Bytes png = tools::EncodePng(4, 4, std::vector<std::uint32_t>(16, 0xFF336699u));
    const struct {
        const wchar_t* name;
        Bytes bytes;
    } damaged[] = {
        {L"data/gui/cut.png", Bytes(png.begin(), png.begin() + 45)},  // its size reads, its pixels do not
        {L"data/gui/junk.png", Bytes(300, 0x5A)},
        {L"data/gui/huge.png", vantoru_test::PngClaiming(8192, 8192)},  // refused before it is decoded
        {L"data/gui/empty.png", {}},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(testing::Message() << c.bytes.size() << " bytes");
        OwnedMemoryFile file(c.bytes);
        LogCapture log;
        std::unique_ptr<iTexture> texture(LoadPictureTexture(rig.render, file, c.name));
        EXPECT_TRUE(!texture || texture->GetWidth() == 0);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.levels[0], cLog::Level::Warning);
        EXPECT_NE(log.lines[0].find(c.name), std::wstring::npos);
    }

    OwnedMemoryFile file(png);
    LogCapture log;
    std::unique_ptr<iTexture> texture(LoadPictureTexture(rig.render, file, L"data/gui/good.png"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 4);
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
