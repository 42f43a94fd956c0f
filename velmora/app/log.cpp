/*
 * Formats a line only when it has somewhere to go, hands it to the observer, and, when VELMORA_LOG
 * was set at construction, writes a tagged UTF-8 line to standard error without blocking. Lines
 * that cannot be written are counted, and the count goes out as a warning before the next line
 * that fits.
 */
#include "app/log.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <string>

#include <poll.h>
#include <unistd.h>

#include "plat/format.h"
#include "plat/text.h"

namespace {

// Writes bytes to a descriptor as long as it can take them without waiting; false when some were left.
// A pipe that polls writable has room for PIPE_BUF bytes, which it takes whole.
bool WriteWithoutWaiting(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        pollfd ready {fd, POLLOUT, 0};
        // A zero timeout makes poll only ask; a descriptor not writable right now ends the call
        // with false and the rest unwritten.
        if (poll(&ready, 1, 0) != 1 || (ready.revents & POLLOUT) == 0)
            return false;
        // Chunks of at most PIPE_BUF let a pipe that polled writable take each chunk whole instead
        // of blocking.
        const ssize_t written = ::write(fd, bytes, std::min<std::size_t>(size, PIPE_BUF));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

cLog::cLog()
    : m_toStderr(std::getenv("VELMORA_LOG") != nullptr)
{
}

void cLog::Write(Level level, const wchar_t* format, va_list args)
{
    if (!m_toStderr && !m_observer)
        return;
    std::wstring line = format ? plat::WFormatV(format, args) : std::wstring();
    if (m_observer)
        m_observer(level, line);
    if (m_toStderr) {
        const char* tag = level == Level::Error ? "error" : level == Level::Warning ? "warning" : "message";
        WriteToStderr(std::string("[") + tag + "] " + plat::WideToUtf8(line) + "\n");
    }
}

void cLog::WriteToStderr(const std::string& line)
{
    if (m_linesLeftOut > 0) {
        const std::string note
            = "[warning] " + std::to_string(m_linesLeftOut) + " log lines left out: standard error was not ready\n";
        if (!WriteWithoutWaiting(STDERR_FILENO, note.data(), note.size())) {
            // When the note itself does not fit, the current line is counted too and not tried, so
            // the note always comes before any later line.
            ++m_linesLeftOut;
            return;
        }
        m_linesLeftOut = 0;
    }
    if (!WriteWithoutWaiting(STDERR_FILENO, line.data(), line.size()))
        ++m_linesLeftOut;
}

void cLog::Message(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    Write(Level::Message, format, args);
    va_end(args);
}

void cLog::Warning(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    Write(Level::Warning, format, args);
    va_end(args);
}

void cLog::Error(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    Write(Level::Error, format, args);
    va_end(args);
}
