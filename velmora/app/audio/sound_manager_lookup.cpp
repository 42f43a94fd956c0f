// Finding definitions and channels: by id, name, group and variant or position, and lists for inspection.
#include <algorithm>

#include "app/audio/mersenne_twister.h"
#include "app/audio/sound_manager.h"

namespace {

// The one generator of random variants, made on first use.
MersenneTwister& VariantRandom()
{
    static MersenneTwister random;
    return random;
}

bool At(const SoundChannel& channel, float x, float y)
{
    // Coordinates are compared after truncation toward zero, so 10.9 and 10.2 match, as do -0.5
    // and 0.5.
    return channel.active && static_cast<int>(channel.x) == static_cast<int>(x)
        && static_cast<int>(channel.y) == static_cast<int>(y);
}

}  // namespace

int SoundManager::IdToIndex(int id) const
{
    auto found = m_ids.find(id);
    return found != m_ids.end() ? found->second : -1;
}

int SoundManager::FindByName(const std::string& name) const
{
    auto found = m_names.find(name);
    return found != m_names.end() ? found->second : -1;
}

int SoundManager::FindVariant(const std::string& group, const std::string& variant, int n)
{
    auto found = m_variants.find({group, variant});
    // A pair never loaded, or one with an empty list, counts as 0 ids and yields -1 for any other
    // n.
    if (found == m_variants.end() || found->second.empty())
        return n == 0 ? 0 : -1;
    const std::vector<int>& ids = found->second;
    const int count = static_cast<int>(ids.size());
    if (n == 0)
        return count;
    if (n < 0)
        return ids[static_cast<std::size_t>(VariantRandom().RandInt(count - 1))];
    // n is 1-based: with three ids, n = 1 gives the first and n = 4 gives -1.
    return n <= count ? ids[static_cast<std::size_t>(n - 1)] : -1;
}

int SoundManager::PlayVariant(float x, float y, const std::string& group, const std::string& variant)
{
    // An unknown group and variant give -1, which StartChannel rejects, so nothing plays and -1 is
    // returned.
    return Play(x, y, FindVariant(group, variant, -1));
}

void SoundManager::SetListener(float x, float y)
{
    // Only stored here; channels' pan and gain follow at the next Update or SetChannelPosition.
    m_listenerX = x;
    m_listenerY = y;
}

bool SoundManager::IsPlayingAt(float x, float y) const
{
    // A virtual channel without a voice counts as playing as long as it is active.
    for (const auto& channel : m_channels)
        if (At(channel, x, y))
            return true;
    return false;
}

void SoundManager::SetKeepRunningAt(float x, float y, bool keepRunning)
{
    // The flag is set on the definition, so it reaches every channel of that sound, at any
    // position.
    for (const auto& channel : m_channels)
        if (At(channel, x, y))
            m_defs[static_cast<std::size_t>(channel.def)].keepRunning = keepRunning;
}

void SoundManager::StopAt(float x, float y)
{
    // Channels are searched by index, and only the lowest matching one is silenced at volume 0 and
    // freed.
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        if (At(m_channels[i], x, y)) {
            StopVoice(m_channels[i], 0.0f);
            FreeChannel(static_cast<int>(i));
            return;
        }
    }
}

const SoundChannel* SoundManager::ActiveChannel(int channel) const
{
    // Indices of freed slots stay in range, so the active flag is checked as well.
    if (channel < 0 || channel >= static_cast<int>(m_channels.size()))
        return nullptr;
    const SoundChannel& found = m_channels[static_cast<std::size_t>(channel)];
    return found.active ? &found : nullptr;
}

void SoundManager::SetChannelPosition(float x, float y, int channel)
{
    if (!ActiveChannel(channel))
        return;
    SoundChannel& moved = m_channels[static_cast<std::size_t>(channel)];
    // The arguments are offsets: a channel at (100, 50) moved by (5, -2) ends at (105, 48).
    moved.x += x;
    moved.y += y;
    UpdateChannelMix(moved);
}

bool SoundManager::IsChannelActive(int channel) const { return ActiveChannel(channel) != nullptr; }

float SoundManager::GetChannelX(int channel) const
{
    const SoundChannel* found = ActiveChannel(channel);
    // An inactive channel reads as 0, the same as one at the origin.
    return found ? found->x : 0.0f;
}

float SoundManager::GetChannelY(int channel) const
{
    const SoundChannel* found = ActiveChannel(channel);
    return found ? found->y : 0.0f;
}

Sonvex::Sound* SoundManager::GetChannelVoice(int channel) const
{
    const SoundChannel* found = ActiveChannel(channel);
    return found ? found->voice.Get() : nullptr;
}

std::vector<SoundManager::Entry> SoundManager::ListDefinitions() const
{
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < m_defs.size(); ++i) {
        const SoundDef& sound = m_defs[i];
        // A definition unloaded by category keeps its slot but is listed no more.
        if (std::find(m_freeDefs.begin(), m_freeDefs.end(), static_cast<int>(i)) != m_freeDefs.end())
            continue;
        // The value, x and y of Entry keep their defaults for definitions.
        entries.push_back({sound.category, sound.id, sound.name, sound.group, sound.variant, static_cast<int>(i)});
    }
    return entries;
}

std::vector<SoundManager::Entry> SoundManager::ListChannels() const
{
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        const SoundChannel& channel = m_channels[i];
        if (!channel.active)
            continue;
        const SoundDef& sound = m_defs[static_cast<std::size_t>(channel.def)];
        // Here index is the channel's, and value is the channel's own rather than the
        // definition's.
        entries.push_back({sound.category, sound.id, sound.name, sound.group, sound.variant, static_cast<int>(i),
            channel.value, channel.x, channel.y});
    }
    return entries;
}
