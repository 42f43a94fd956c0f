#include "app/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "plat/format.h"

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
        std::fprintf(stderr, "[%s] %ls\n", tag, line.c_str());
    }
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
