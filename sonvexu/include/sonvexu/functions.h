// The library's exported entry points. Every creator returns a new object with count 0 (null on failure);
// the caller takes ownership by putting it into a Sonvex::Ptr.
#pragma once

#include "sonvexu/audio_buffer.h"
#include "sonvexu/audio_device.h"
#include "sonvexu/audio_device_factory.h"
#include "sonvexu/audio_source.h"
#include "sonvexu/audio_source_factory.h"
#include "sonvexu/audio_type.h"
#include "sonvexu/export.h"
#include "sonvexu/file_stream.h"
#include "sonvexu/sample_format.h"
#include "sonvexu/simple_sound.h"
#include "sonvexu/sound.h"
#include "sonvexu/version_info.h"

extern "C" {

// Enumeration callbacks; returning true continues the enumeration.
typedef bool (*svEnumAudioSourcesCallback)(
    void* user, const wchar_t* name, const wchar_t* version, const wchar_t* extensions);
typedef bool (*svEnumAudioDevicesCallback)(
    void* user, const wchar_t* name, const wchar_t* description, const wchar_t* version);

// A buffer of frames x channels samples copied from data, or silence when data is null.
SONVEX_API Sonvex::AudioBuffer* svCreateAudioBuffer(
    const void* data, int frames, int channels, int rate, const Sonvex::SampleFormat& format);
// A buffer holding the whole of a seekable source; the source's count is not touched.
SONVEX_API Sonvex::AudioBuffer* svCreateAudioBufferFrom(Sonvex::AudioSource* source);
// Opens a file and decodes it with the decoder of that type, or the one that recognises it.
SONVEX_API Sonvex::AudioSource* svOpenAudioSource(const wchar_t* path, const Sonvex::AudioType& type);
// As svOpenAudioSource, over a stream; the stream is held during the call.
SONVEX_API Sonvex::AudioSource* svOpenAudioSourceFrom(Sonvex::InFileStream* stream, const Sonvex::AudioType& type);
SONVEX_API Sonvex::InFileStream* svOpenInputFile(const wchar_t* path);
// A stream over a copy of size bytes of data.
SONVEX_API Sonvex::InFileStream* svOpenMemoryFile(const void* data, int size);
// The named driver (any case), or the first that opens when name is null or empty; falls back to "null".
SONVEX_API Sonvex::AudioDevice* svOpenDevice(const wchar_t* name, const wchar_t* options);
// A sound from the source: streamed when asked or when the source cannot seek, else decoded into the sound.
SONVEX_API Sonvex::Sound* svOpenSound(Sonvex::AudioDevice* device, Sonvex::AudioSource* source, bool stream);
// A fire-and-forget sound; with multi set, overlapping plays get voices of their own.
SONVEX_API Sonvex::SimpleSound* svOpenSimpleSound(Sonvex::AudioDevice* device, Sonvex::AudioSource* source, bool multi);
// Adds a decoder or driver; the library takes ownership. False for null or a duplicate.
SONVEX_API bool svRegisterAudioSource(Sonvex::AudioSourceFactory* factory);
SONVEX_API bool svRegisterAudioDevice(Sonvex::AudioDeviceFactory* factory);
// Calls back once per registered decoder or driver in registration order. False for a null callback.
SONVEX_API bool svEnumAudioSources(svEnumAudioSourcesCallback callback, void* user);
SONVEX_API bool svEnumAudioDevices(svEnumAudioDevicesCallback callback, void* user);
SONVEX_API void svGetVersionInfo(Sonvex::VersionInfo* info);

}  // extern "C"
