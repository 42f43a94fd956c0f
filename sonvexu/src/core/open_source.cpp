/*
 * Opens a decoder over a file path or an already open stream, choosing the factory from the
 * process registry. An explicit type picks the first factory with that type id and opens from
 * wherever the stream stands. Detection first tries the factory that lists the path's extension,
 * then probes every factory in registration order. Before each probe and each open it seeks back
 * to the recorded start position. The exported entry points run this against TheRegistry inside
 * FailOnNoMemory.
 */
#include "core/open_source.h"

#include <string>
#include <string_view>

#include "core/no_memory_guard.h"
#include "sonvexu/functions.h"

namespace Sonvex {
namespace {

AudioSourceFactory* FactoryOfType(const Registry& registry, AudioType type)
{
    for (const auto& factory : registry.Sources()) {
        if (factory->GetTypeId() == static_cast<int>(type))
            return factory.get();
    }
    return nullptr;
}

// The text after the last '.' of the whole path, letters A to Z lower-cased; empty without a '.'.
std::wstring ExtensionOf(std::wstring_view path)
{
    // rfind searches the whole path, so a dot in a directory name counts: "a.d/file" gives
    // "d/file", which no list will match.
    auto dot = path.rfind(L'.');
    if (dot == std::wstring_view::npos)
        return {};
    std::wstring extension(path.substr(dot + 1));
    for (wchar_t& c : extension) {
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return extension;
}

// The list holds null-terminated entries one after another, ended by an empty entry, as in
// L"wav\0wave\0". The comparison is exact, so only lower-case entries can match the lower-cased
// extension.
bool ListsExtension(const wchar_t* list, const std::wstring& extension)
{
    if (!list)
        return false;
    for (const wchar_t* entry = list; *entry; entry += std::wstring_view(entry).size() + 1) {
        if (extension == entry)
            return true;
    }
    return false;
}

AudioSourceFactory* FactoryOfExtension(const Registry& registry, const std::wstring& extension)
{
    for (const auto& factory : registry.Sources()) {
        if (ListsExtension(factory->GetExtensions(), extension))
            return factory.get();
    }
    return nullptr;
}

// Every factory in order probes from the start position; the first that accepts opens the stream there.
AudioSource* Probe(const Registry& registry, const Ptr<InFileStream>& stream, int start)
{
    for (const auto& factory : registry.Sources()) {
        // Seeking before every CanOpen gives each factory the same starting bytes, whatever the
        // previous one consumed.
        stream->Seek(start, SeekOrigin::Begin);
        if (factory->CanOpen(stream)) {
            stream->Seek(start, SeekOrigin::Begin);
            return factory->Open(stream);
        }
    }
    return nullptr;
}

AudioSource* OpenOfType(const Registry& registry, const Ptr<InFileStream>& stream, AudioType type)
{
    AudioSourceFactory* factory = FactoryOfType(registry, type);
    // There is no CanOpen check and no seek here: the chosen factory opens from wherever the
    // stream stands.
    return factory ? factory->Open(stream) : nullptr;
}

}  // namespace

AudioSource* OpenAudioSource(const Registry& registry, const wchar_t* path, AudioType type)
{
    if (!path || !*path)
        return nullptr;
    Ptr<InFileStream> stream = svOpenInputFile(path);
    if (!stream)
        return nullptr;
    if (type != AudioType::Detect)
        return OpenOfType(registry, stream, type);

    AudioSourceFactory* likely = FactoryOfExtension(registry, ExtensionOf(path));
    // A likely factory that declines is tried again inside Probe, at its place in registration
    // order.
    const int start = stream->Tell();
    if (likely && likely->CanOpen(stream)) {
        stream->Seek(start, SeekOrigin::Begin);
        return likely->Open(stream);
    }
    return Probe(registry, stream, start);
}

AudioSource* OpenAudioSourceFrom(const Registry& registry, InFileStream* rawStream, AudioType type)
{
    Ptr<InFileStream> stream = rawStream;
    if (!stream)
        return nullptr;
    if (type != AudioType::Detect)
        return OpenOfType(registry, stream, type);
    return Probe(registry, stream, stream->Tell());
}

}  // namespace Sonvex

Sonvex::AudioSource* svOpenAudioSource(const wchar_t* path, const Sonvex::AudioType& type)
{
    return Sonvex::FailOnNoMemory<Sonvex::AudioSource*>(
        nullptr, [&] { return Sonvex::OpenAudioSource(Sonvex::TheRegistry(), path, type); });
}

Sonvex::AudioSource* svOpenAudioSourceFrom(Sonvex::InFileStream* stream, const Sonvex::AudioType& type)
{
    return Sonvex::FailOnNoMemory<Sonvex::AudioSource*>(
        nullptr, [&] { return Sonvex::OpenAudioSourceFrom(Sonvex::TheRegistry(), stream, type); });
}
