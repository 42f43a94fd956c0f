// Reference counting as a client of the shared library sees it: only the public header, only the exports.
#include <gtest/gtest.h>

#include "sonvexu/sonvexu.h"

namespace {

// A client-side object derived from a library interface, counting its deletions.
class CountedStream : public Sonvex::InFileStream {
public:
    explicit CountedStream(int& deleted)
        : m_deleted(deleted)
    {
    }
    ~CountedStream() override { ++m_deleted; }
    bool Seek(int, const Sonvex::SeekOrigin&) override { return false; }
    int Read(void*, int) override { return 0; }
    int Tell() override { return 0; }
    int GetSize() override { return 0; }

private:
    int& m_deleted;
};

TEST(RefCounted, CreatedWithCountZeroAndDeletedWhenTheLastReferenceGoes)
{
    int deleted = 0;
    auto* stream = new CountedStream(deleted);
    EXPECT_FALSE(stream->IsShared());
    {
        Sonvex::Ptr<Sonvex::InFileStream> first(stream);
        EXPECT_FALSE(stream->IsShared());
        Sonvex::Ptr<Sonvex::InFileStream> second = first;
        EXPECT_TRUE(stream->IsShared());
        second.Reset();
        EXPECT_FALSE(stream->IsShared());
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 1);
}

TEST(RefCounted, PtrAssignmentKeepsTheNewObjectAndReleasesTheOld)
{
    int deletedA = 0;
    int deletedB = 0;
    Sonvex::Ptr<Sonvex::InFileStream> p(new CountedStream(deletedA));
    p = p.Get();  // self-assignment changes no count
    EXPECT_EQ(deletedA, 0);
    EXPECT_FALSE(p->IsShared());
    Sonvex::Ptr<Sonvex::FileStream> base = p;  // conversion to a base interface shares the one count
    EXPECT_TRUE(p->IsShared());
    base = nullptr;
    p = new CountedStream(deletedB);
    EXPECT_EQ(deletedA, 1);
    EXPECT_EQ(deletedB, 0);
    Sonvex::Ptr<Sonvex::InFileStream> moved = std::move(p);
    EXPECT_FALSE(p);
    EXPECT_FALSE(moved->IsShared());
    moved.Reset();
    EXPECT_EQ(deletedB, 1);
}

}  // namespace
