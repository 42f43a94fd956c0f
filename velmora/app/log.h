// The program's logger: three levels with printf-style wide formats ("%ls" for a wide string).
// Lines go to standard error, as UTF-8, when VELMORA_LOG is set; otherwise the log keeps nothing. The
// game never waits for standard error: a line its reader has no room for (a slow or stopped pipe or
// terminal) is left out, and how many were is written with the next line that goes.
#pragma once

#include <functional>
#include <string>

#include <loki/Singleton.h>

class cLog {
public:
    enum class Level { Message, Warning, Error };
    using Observer = std::function<void(Level, const std::wstring&)>;

    cLog();
    virtual ~cLog() = default;

    void Message(const wchar_t* format, ...);
    void Warning(const wchar_t* format, ...);
    void Error(const wchar_t* format, ...);

    // Receives every line (tests); an empty function removes it.
    void SetObserver(Observer observer) { m_observer = std::move(observer); }

private:
    void Write(Level level, const wchar_t* format, va_list args);
    void WriteToStderr(const std::string& line);

    bool m_toStderr = false;
    std::size_t m_linesLeftOut = 0;
    Observer m_observer;
};

using LogSingleton = Loki::SingletonHolder<cLog, Loki::CreateUsingNew, Loki::PhoenixSingleton>;

// The one logger, recreated if used after its destruction at exit.
inline cLog& Log() { return LogSingleton::Instance(); }
