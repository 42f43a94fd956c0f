// Collects the logger's error and message lines while it lives.
#pragma once

#include <string>
#include <vector>

#include "app/log.h"

class LogCapture {
public:
    LogCapture()
    {
        Log().SetObserver([this](cLog::Level level, const std::wstring& line) {
            if (level == cLog::Level::Error)
                errors.push_back(line);
            else if (level == cLog::Level::Message)
                messages.push_back(line);
        });
    }
    ~LogCapture() { Log().SetObserver(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::wstring> errors;
    std::vector<std::wstring> messages;
};
