// Collects what is logged for the lifetime of the object.
#pragma once

#include <string>
#include <vector>

#include "app/log.h"

struct LogCapture {
    std::vector<std::wstring> lines;
    std::vector<cLog::Level> levels;     // parallel to lines
    std::vector<std::wstring> errors;    // the error-level lines alone
    std::vector<std::wstring> messages;  // the message-level lines alone

    LogCapture()
    {
        Log().SetObserver([this](cLog::Level level, const std::wstring& line) {
            lines.push_back(line);
            levels.push_back(level);
            if (level == cLog::Level::Error)
                errors.push_back(line);
            else if (level == cLog::Level::Message)
                messages.push_back(line);
        });
    }
    ~LogCapture() { Log().SetObserver(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
};
