// The one audio device the game opens and its menu music, held in two process-wide pointers and reached
// through these functions; and OpenSound, which turns a file name into a sound ready to play. Main thread only.
#pragma once

#include "sonvexu/audio_device.h"
#include "sonvexu/audio_type.h"
#include "sonvexu/ref_counted.h"
#include "sonvexu/sound.h"

namespace MusicPlayer {

// Opens the named device with the options (null for both: the first that opens) and keeps it.
bool OpenDevice(const wchar_t* name, const wchar_t* options);
// The device, empty until OpenDevice succeeds and after Release.
const Sonvex::Ptr<Sonvex::AudioDevice>& GetDevice();
// A name replaces the music by that file (the old one goes even when the new one fails) and plays it;
// an empty or null name plays the current music on from where it stands. False when there is no music;
// a file that is there but gives no sound on the device is named in a warning.
bool Play(const wchar_t* fileName);
// As Play with a name, but the file is opened and decoded whole on a worker thread that the next Update
// starts, and the music starts at the first Update after the decoding has ended; meanwhile Stop, Play
// without a name, SetVolume and SetPan act on the waiting music. False when the file is not there or there
// is no device; a file that gives no sound is named in a warning when its decoding has ended.
bool PlayWhenDecoded(const wchar_t* fileName);
// Once a frame, after the frame is shown: starts the decoding of waiting music, or the music whose
// decoding has ended.
void Update();
// Stops and rewinds the music; false when there is none.
bool Stop();
// Clamped to 0..1; false when there is no music.
bool SetVolume(float volume);
float GetVolume();
// Clamped to -1..1; false when there is no music.
bool SetPan(float pan);
float GetPan();
bool IsPlaying();
const Sonvex::Ptr<Sonvex::Sound>& GetMusic();
// Lets go of the music, then the device (shutdown).
void Release();

}  // namespace MusicPlayer

// A sound of the file on the device, decoded into memory unless stream is set; null when the file cannot
// be opened or there is no device.
Sonvex::Sound* OpenSound(Sonvex::AudioDevice* device, const wchar_t* fileName, bool stream, Sonvex::AudioType type);
