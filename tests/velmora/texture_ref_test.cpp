/*
 * Checks TextureRef's shared count. Copies, assignment, moves and Release all share one count for
 * each texture. A RecordingTexture appends its name to the given list when it is deleted, so the
 * list shows when the texture was deleted and how many times.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/texture_ref.h"
#include "recording_render.h"

namespace {

using testsupport::RecordingTexture;

TEST(TextureRef, LastHandleDeletesTheTextureExactlyOnce)
{
    std::vector<std::string> deleted;
    {
        // The handle takes the new texture, and the texture records its name in the list when it
        // is deleted.
        TextureRef first(new RecordingTexture("t", &deleted));
        EXPECT_EQ(first.UseCount(), 1);
        {
            TextureRef copy = first;
            TextureRef assigned;
            assigned = copy;
            EXPECT_EQ(first.UseCount(), 3);
            // Self-assignment must neither release nor count again; otherwise a count of 1 would
            // delete the texture under a live handle.
            assigned = assigned;  // the same block: nothing changes
            EXPECT_EQ(first.UseCount(), 3);
            // Release empties this handle and takes one off the shared count, so 3 drops to 2.
            copy.Release();
            EXPECT_EQ(copy.Get(), nullptr);
            EXPECT_EQ(first.UseCount(), 2);
        }
        // Two handles have left scope, but first still holds the texture, so nothing has been
        // deleted.
        EXPECT_TRUE(deleted.empty());
        EXPECT_EQ(first.UseCount(), 1);
    }
    // The last handle going out of scope deletes the texture once.
    EXPECT_EQ(deleted, std::vector<std::string> {"t"});
}

TEST(TextureRef, AssignmentReleasesTheOldTextureFirst)
{
    std::vector<std::string> deleted;
    TextureRef a(new RecordingTexture("a", &deleted));
    TextureRef b(new RecordingTexture("b", &deleted));
    // a held the only reference to its texture, so assigning b to it deletes "a" at once, and b's
    // count becomes 2.
    a = b;
    EXPECT_EQ(deleted, std::vector<std::string> {"a"});
    EXPECT_EQ(b.UseCount(), 2);
    // A move hands a's share over to moved without adding one, so the count stays 2.
    TextureRef moved = std::move(a);
    EXPECT_EQ(b.UseCount(), 2);
    moved.Release();
    b.Release();
    b.Release();  // an empty handle releases nothing
    // "b" is deleted only when its second holder lets go; the second Release on b leaves no extra
    // name.
    EXPECT_EQ(deleted, (std::vector<std::string> {"a", "b"}));

    // A handle of no texture still counts and deletes nothing.
    TextureRef none(nullptr);
    TextureRef other = none;
    // A copy of a null handle still adds to the shared count (1 + 1 = 2), and deleting finds no
    // texture.
    EXPECT_EQ(none.UseCount(), 2);
}

}  // namespace
