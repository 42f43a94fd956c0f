// Loading the media module on first use, and the media objects' factories that go through it.
#include "media/media_module.h"

#include <cstdio>
#include <mutex>

#include <dlfcn.h>

#include "module_entry.h"
#include "plat/folders.h"

namespace media {
namespace {

struct Module {
    std::mutex mutex;
    bool tried = false;
    std::string path;
    const ModuleEntry* entry = nullptr;
};

Module& TheModule()
{
    static Module module;
    return module;
}

// The module's factories, loading it on the first call; null (reported once) when it cannot be had.
// It stays loaded: the objects it made may live until the process ends.
const ModuleEntry* Entry()
{
    Module& module = TheModule();
    std::lock_guard<std::mutex> lock(module.mutex);
    if (module.tried)
        return module.entry;
    module.tried = true;
    if (module.path.empty())
        module.path = plat::ProgramFolder() + "/" + ModuleFileName;
    void* handle = dlopen(module.path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        std::fprintf(stderr, "media: cannot load %s: %s\n", module.path.c_str(), dlerror());
        return nullptr;
    }
    using EntryFunction = const ModuleEntry* (*)();
    auto entry = reinterpret_cast<EntryFunction>(dlsym(handle, ModuleEntryName));
    module.entry = entry ? entry() : nullptr;
    if (!module.entry)
        std::fprintf(stderr, "media: %s has no %s\n", module.path.c_str(), ModuleEntryName);
    return module.entry;
}

}  // namespace

bool LoadModule() { return Entry() != nullptr; }

void SetModulePath(const std::string& path)
{
    Module& module = TheModule();
    std::lock_guard<std::mutex> lock(module.mutex);
    if (!module.tried)
        module.path = path;
}

bool ModuleLoaded()
{
    Module& module = TheModule();
    std::lock_guard<std::mutex> lock(module.mutex);
    return module.entry != nullptr;
}

std::unique_ptr<AudioDecoder> AudioDecoder::Open(const std::string& path)
{
    const ModuleEntry* entry = Entry();
    return entry ? entry->openAudio(path) : nullptr;
}

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path)
{
    const ModuleEntry* entry = Entry();
    return entry ? entry->openVideo(path) : nullptr;
}

std::unique_ptr<MoviePlayback> MoviePlayback::Open(void* window, const std::string& path, MovieError* error)
{
    if (const ModuleEntry* entry = Entry())
        return entry->openMovie(window, path, error);
    if (error)
        *error = MovieError::CannotRender;
    return nullptr;
}

}  // namespace media
