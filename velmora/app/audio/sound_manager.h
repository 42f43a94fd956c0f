// The game's sound-effect player. It reads the sound table, decodes every listed file once, and plays
// sounds as channels: each channel keeps its own time and holds a device voice from its sound's pool
// only while it is audible, so a channel without a voice simply runs on silently. Main thread only.
#pragma once

#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/audio/sound_channel.h"
#include "app/audio/sound_def.h"
#include "app/audio/sound_effects.h"

template <typename Char> class CsvTable;

class SoundManager : public iSoundEffects {
public:
    // What ListDefinitions and ListChannels report of each definition or active channel.
    struct Entry {
        int category = 0;
        int id = 0;
        std::string name;
        std::string group;
        std::string variant;
        int index = 0;  // of the definition or the channel
        int value = 0;  // channels only
        float x = 0.0f;
        float y = 0.0f;
    };

    // The game's manager, created on first use and destroyed at exit.
    static SoundManager& Instance();

    SoundManager() = default;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Reads the table ("sound.csv"): a member of "data/sound/sound.pkg", else the file through the file
    // manager. Rows are added to what is loaded; a later id or name maps to the later row.
    void Load(const std::wstring& tableName);
    // Mask 0 forgets everything; otherwise the channels and definitions whose category shares a bit with it.
    void Unload(int mask);

    // A new channel of the sound with that id at (x, y), (0, 0) not positional; -1 when muted or unknown.
    // Its voice starts at the next update step.
    int Play(float x, float y, int id) override;
    // As Play, with the channel's gain set to value.
    int PlayWithGain(float x, float y, int id, float value);
    // As Play, with the channel's and the definition's value set.
    int PlayWithValue(float x, float y, int id, int value);
    // Plays a random id of the group and variant.
    int PlayVariant(float x, float y, const std::string& group, const std::string& variant);

    // Advances the channels by the frame timer's average frame time, once at least 5 ms have gathered.
    void Update();
    // Silences and frees every voice; the channels go on, and the next update step gives them voices again.
    void PauseVoices() override;
    // Lets go of every voice (the channels run on virtually); shutdown calls it before the device goes.
    void ReleaseVoices();
    // Clamped to 0..1; reaches the voices at the next update step.
    void SetMasterVolume(float volume);
    float GetMasterVolume() const { return m_masterVolume; }

    int IdToIndex(int id) const;
    int FindByName(const std::string& name) const;
    // n < 0: a random id of the list; 0: how many ids it has; n > 0: the n-th id. -1 (0 for the count) when absent.
    int FindVariant(const std::string& group, const std::string& variant, int n);
    void SetListener(float x, float y);

    // Act on the active channels at (x, y), compared as integers.
    bool IsPlayingAt(float x, float y) const;
    void SetKeepRunningAt(float x, float y, bool keepRunning);
    // Stops the first such channel and frees it.
    void StopAt(float x, float y);

    // Moves an active channel by (x, y) and recomputes its mix.
    void SetChannelPosition(float x, float y, int channel);
    bool IsChannelActive(int channel) const;
    float GetChannelX(int channel) const;
    float GetChannelY(int channel) const;
    // The channel's current device voice, or null while it runs virtually (inspection).
    Sonvex::Sound* GetChannelVoice(int channel) const;

    std::vector<Entry> ListDefinitions() const;
    std::vector<Entry> ListChannels() const;

private:
    // Reads the table's current row (line number row) into the next free definition.
    void LoadRow(const CsvTable<char>& table, int row);
    int StartChannel(float x, float y, int id);
    void UpdateChannelMix(SoundChannel& channel) const;
    void StartVoice(SoundChannel& channel);
    void StopVoice(SoundChannel& channel, float volume);
    void FreeChannel(int index);
    float VoiceVolume(const SoundChannel& channel) const;
    const SoundChannel* ActiveChannel(int channel) const;

    std::map<std::pair<std::string, std::string>, std::vector<int>> m_variants;
    std::map<int, int> m_ids;
    std::vector<SoundDef> m_defs;
    std::vector<SoundChannel> m_channels;
    std::map<std::string, int> m_names;
    std::list<int> m_freeChannels;
    std::list<int> m_freeDefs;
    float m_listenerX = 0.0f;
    float m_listenerY = 0.0f;
    float m_masterVolume = 1.0f;
    double m_pending = 0.0;
};
