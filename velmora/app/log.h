// The program's logger: three levels with printf-style wide formats ("%ls" for a wide string).
// Lines go to standard error when VELMORA_LOG is set; otherwise the log keeps nothing.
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

    bool m_toStderr = false;
    Observer m_observer;
};

using LogSingleton = Loki::SingletonHolder<cLog, Loki::CreateUsingNew, Loki::PhoenixSingleton>;

// The one logger, recreated if used after its destruction at exit.
inline cLog& Log() { return LogSingleton::Instance(); }
