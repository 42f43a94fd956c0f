#include <cerrno>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/log.h"

namespace {

// Standard error replaced by a pipe for the scope, restored after.
class PipedStderr {
public:
    PipedStderr()
    {
        EXPECT_EQ(pipe(m_ends), 0);
        m_saved = dup(STDERR_FILENO);
        dup2(m_ends[1], STDERR_FILENO);
        fcntl(m_ends[0], F_SETFL, O_NONBLOCK);
    }
    ~PipedStderr()
    {
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        close(m_ends[0]);
        close(m_ends[1]);
    }
    PipedStderr(const PipedStderr&) = delete;
    PipedStderr& operator=(const PipedStderr&) = delete;

    // Fills the pipe to the last byte, as a reader that stopped leaves it.
    void Fill()
    {
        fcntl(m_ends[1], F_SETFL, O_NONBLOCK);
        const std::string block(4096, 'f');
        while (write(m_ends[1], block.data(), block.size()) > 0) { }
        while (write(m_ends[1], "f", 1) > 0) { }
        fcntl(m_ends[1], F_SETFL, 0);
    }
    // Everything in the pipe.
    std::string Drain()
    {
        std::string text;
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(m_ends[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        return text;
    }

private:
    int m_ends[2] = {-1, -1};
    int m_saved = -1;
};

TEST(LogTest, AReaderThatStoppedCostsLinesNotTime)
{
    setenv("VELMORA_LOG", "1", 1);
    cLog log;
    unsetenv("VELMORA_LOG");
    PipedStderr stderrPipe;
    log.Message(L"first %d", 1);
    EXPECT_EQ(stderrPipe.Drain(), "[message] first 1\n");

    // A full pipe: the lines are left out at once, and their number is written once there is room.
    stderrPipe.Fill();
    for (int i = 0; i < 3; ++i)
        log.Warning(L"while full");
    EXPECT_NE(stderrPipe.Drain().find('f'), std::string::npos);
    log.Error(L"Stra\u00dfe");
    EXPECT_EQ(stderrPipe.Drain(),
        "[warning] 3 log lines left out: standard error was not ready\n[error] Stra\xc3\x9f"
        "e\n");
}

}  // namespace
