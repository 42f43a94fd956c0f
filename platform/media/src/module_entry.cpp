// The media module's one export: its factories.
#include "module_entry.h"

extern "C" __attribute__((visibility("default"))) const media::ModuleEntry* plat_media_module_entry()
{
    static const media::ModuleEntry entry {&media::OpenFfmpegAudio, &media::OpenFfmpegVideo, &media::OpenFfmpegMovie};
    return &entry;
}
