// The queue of spoken hints shown by the message box (the message of a failed save among them), and the
// game's sound effects.
#include <algorithm>
#include <cerrno>

#include "app/audio/sound_effects.h"
#include "app/frame_timer.h"
#include "model/game_data.h"
#include "model/screen_requests.h"

namespace {
// A queued entry with this key starts sound kNeedSound when it reaches the head of the queue, both
// when it is queued into an empty queue and when a removal makes it the head.
const std::wstring kNeedKey = L"need";  // hints about missing supplies call for attention
constexpr int kNeedSound = 9;
// StartSound plays only when WindowsBuild is below this value; at or above it, every sound request
// is silent.
constexpr int kFirstNewWindowsBuild = 6000;

// The message of a failed save: its vocabulary entries, for a full disk and for any other reason.
const std::wstring kSaveFailedKey = L"save_failed";
constexpr int kDiskFullText = 282;
constexpr int kNotWritableText = 285;
// Seconds that the failed-save message's Delay is set to.
constexpr double kSaveFailedSeconds = 15.0;

// Running out of space, exceeding a quota and exceeding the largest file size all get the
// full-disk text; any other error, zero included, gets the not-writable text.
bool DiskFull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }
}  // namespace

void GameData::ClearSpeechQueue()
{
    SpeechActive = false;
    // Save-failure messages survive a clear, and if any remain the box fades back in to show them.
    std::erase_if(SpeechQueue, [](const SpeechRecord& entry) { return entry.Key != kSaveFailedKey; });
    if (SpeechQueue.empty())
        return;
    SpeechFadeIn = true;
    SpeechFadeOut = false;
}

// The argument is ignored; only the flags and the message box's alpha are reset.
void GameData::ResetSpeechPanel(const std::wstring&)
{
    SpeechActive = false;
    NeedHintActive = false;
    if (m_screens)
        m_screens->ClearMessageBoxAlpha();
}

// An entry equal to one already queued is dropped. Key, text, value, delay and panel are carried
// over one by one, so the queued entry's timer is not taken from the argument.
void GameData::QueueSpeech(SpeechRecord entry)
{
    if (std::find(SpeechQueue.begin(), SpeechQueue.end(), entry) != SpeechQueue.end())
        return;
    SpeechRecord queued;
    queued.Key = std::move(entry.Key);
    queued.Text = std::move(entry.Text);
    queued.Value = entry.Value;
    queued.Delay = entry.Delay;
    queued.Panel = std::move(entry.Panel);
    SpeechQueue.push_back(std::move(queued));
    // Only an entry that lands in an empty queue starts showing here; later entries start when
    // RemoveSpeech makes them the head.
    if (SpeechQueue.size() != 1)
        return;
    SpeechFadeIn = true;
    SpeechFadeOut = false;
    SpeechQueue.front().Timer.Restart();
    if (SpeechQueue.front().Key == kNeedKey)
        StartSound(kNeedSound);
}

void GameData::RemoveSpeech(const std::wstring& key)
{
    // While a save failure is at the head, another key can only remove the second entry. With a
    // queue of save_failed and need, RemoveSpeech("need") erases need, and the failure message
    // stays on top.
    if (FirstSpeechIsSaveFailure() && key != kSaveFailedKey) {
        if (SpeechQueue.size() > 1 && SpeechQueue[1].Key == key)
            SpeechQueue.erase(SpeechQueue.begin() + 1);
        return;
    }
    if (SpeechQueue.empty() || SpeechQueue.front().Key != key)
        return;
    // A message leaves the head of the queue once it has been shown for its time or faded out.
    if (key == kSaveFailedKey)
        m_saveFailureSeen = true;
    SpeechQueue.erase(SpeechQueue.begin());
    if (SpeechQueue.empty())
        return;
    SpeechRecord& next = SpeechQueue.front();
    // A following entry with no positive delay keeps its timer as it is and plays no sound.
    if (next.Delay > 0.0) {
        next.Timer.Restart();
        if (next.Key == kNeedKey)
            StartSound(kNeedSound);
    }
    SpeechFadeIn = true;
}

bool GameData::FirstSpeechIsSaveFailure() const
{
    return !SpeechQueue.empty() && SpeechQueue.front().Key == kSaveFailedKey;
}

// Counts only the frames in which the save failure is actually shown. A first showing, or a frame
// counter that went back, restarts its timer. A gap of more than one frame postpones the timer by
// the time since it was last shown. For example, shown at frame 100 at 5.0 s and next at frame 160
// at 7.0 s, the timer is postponed by 2.0 s, so its 15 seconds run only while it is visible.
void GameData::NoteSpeechShown()
{
    if (!FirstSpeechIsSaveFailure())
        return;
    const FrameTimer& frames = FrameTimer::Instance();
    const int frame = frames.GetFrameCount();
    const double now = frames.GetTime();
    cStopwatch& timer = SpeechQueue.front().Timer;
    if (m_saveFailureShownFrame == INT_MIN || frame < m_saveFailureShownFrame)
        timer.Restart();
    else if (frame - m_saveFailureShownFrame > 1)
        timer.Postpone(now - m_saveFailureShownAt);
    m_saveFailureShownFrame = frame;
    m_saveFailureShownAt = now;
}

void GameData::ReportFailedSave(int error)
{
    if (m_saveFailureSeen)
        return;
    SpeechRecord message;
    message.Key = kSaveFailedKey;
    message.Text = Vocabulary(DiskFull(error) ? kDiskFullText : kNotWritableText);
    message.Delay = kSaveFailedSeconds;
    message.Panel = L"award";
    QueueSpeech(std::move(message));
}

void GameData::StartSound(int id)
{
    // The sound plays at position 0, 0.
    if (WindowsBuild < kFirstNewWindowsBuild)
        SoundEffects().Play(0.0f, 0.0f, id);
}
