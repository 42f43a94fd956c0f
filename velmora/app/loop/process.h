// A state of the state stack or a timed process: Init when added, Update each time it is due,
// Close when removed. The owner keeps the object; the managers only point at it.
#pragma once

#include <string>

class cApplication;

class iProcess {
public:
    explicit iProcess(std::wstring name)
        : m_name(std::move(name))
    {
    }

    const std::wstring& GetName() const { return m_name; }

    virtual bool Init(cApplication* app);
    // False ends the state or removes the process.
    virtual bool Update(cApplication* app) = 0;
    // Called with a null application during cleanup.
    virtual void Close(cApplication* app);

protected:
    ~iProcess() = default;

private:
    std::wstring m_name;
};
