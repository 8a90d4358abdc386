/*
 * Main-thread side of audio: it hands out mixer voices, queues commands for them and drives the
 * output. A voice handle pairs a slot with a generation, and it is live until the mixer reports
 * that generation as ended. Commands go through Submit, which numbers them per slot and keeps them
 * in a backlog while the mixer's queue is full. With an SDL device the callback empties the queue;
 * otherwise this thread does so in Drain and mixes at the end of each frame. Clip data stays
 * referenced by its slot until the mixer has finished with it.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <cmath>

namespace Engine {

namespace {
// Order of serials that survives wrap-around: 0xFFFFFFFF comes before 1, because the difference
// read as signed is -2. It holds while the two are less than 2^31 apart.
bool Before(uint32_t a, uint32_t b) {
    return static_cast<int32_t>(a - b) < 0;
}
} // namespace

AudioSystem::AudioSystem() : m_Mixer(DefaultSampleRate), m_Null(DefaultSampleRate), m_Slots(AudioMixer::MaxVoices) {
    if (Runtime* runtime = Runtime::CurrentOrNull()) m_ApplicationPaused = runtime->IsPaused();
    if (m_ApplicationPaused) SendPaused();
}

AudioSystem::~AudioSystem() {
    m_Sdl.reset(); // the callback stops before the mixer and the clip data go
}

AudioSystem& AudioSystem::Get() {
    return Runtime::Current().GetSubsystem<AudioSystem>();
}

AudioSystem* AudioSystem::Find() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->FindSubsystem<AudioSystem>() : nullptr;
}

// --- the frame -----------------------------------------------------------------------------------------

void AudioSystem::OnEndOfFrame() {
    Drain();
    if (!m_Sdl) {
        const Runtime::Clock& clock = Runtime::Current().GetClock();
        // The first frame after creation (or a device change) mixes that frame's delta only.
        const double seconds =
            m_LastFrame == clock.frameCount - 1 ? clock.unscaledTime - m_LastTime : clock.unscaledDeltaTime;
        m_LastFrame = clock.frameCount;
        m_LastTime = clock.unscaledTime;
        m_Null.Advance(m_Mixer, seconds);
    }
    // Sample data is released only once the mixer reports the slot's current generation as ended,
    // since until then it may still read the samples.
    for (int i = 0; i < AudioMixer::MaxVoices; ++i)
        if (m_Slots[i].data && m_Mixer.EndedGeneration(i) == m_Slots[i].generation) m_Slots[i].data.reset();
}

void AudioSystem::OnApplicationPause(bool paused) {
    m_ApplicationPaused = paused;
    SendPaused();
}

// --- output --------------------------------------------------------------------------------------------

bool AudioSystem::UseSdlDevice(const SdlAudioDevice::Options& options) {
    m_Sdl.reset();
    auto device = std::make_unique<SdlAudioDevice>();
    if (!device->Open(options, m_Mixer)) {
        UseNullDevice(m_Null.SampleRate());
        return false;
    }
    // Runs while m_Sdl is still null, so this thread is the queue's only consumer and clears the
    // backlog before the callback starts.
    Drain();
    AudioCommand rate;
    rate.type = AudioCommand::Type::SetOutputRate;
    rate.frequency = device->SampleRate();
    // Queued before Start, so the new rate is applied at the head of the callback's first Mix,
    // before any voice advances.
    Submit(rate);
    m_Sdl = std::move(device);
    m_Sdl->Start();
    return true;
}

void AudioSystem::UseNullDevice(int sampleRate) {
    m_Sdl.reset();
    if (sampleRate < 8000 || sampleRate > 384000) {
        Log::Error(Format("The null audio device's rate must be 8000..384000 Hz, not {0}; 48000 is used.", sampleRate));
        sampleRate = DefaultSampleRate;
    }
    m_Null = NullAudioDevice(sampleRate);
    // Makes the next frame mix only its own delta, not the time that passed under the previous
    // device.
    m_LastFrame = -1;
    AudioCommand rate;
    rate.type = AudioCommand::Type::SetOutputRate;
    rate.frequency = sampleRate;
    Submit(rate);
    Drain();
}

int AudioSystem::SampleRate() const {
    return m_Sdl ? m_Sdl->SampleRate() : m_Null.SampleRate();
}

std::vector<float> AudioSystem::Render(int frames) {
    if (m_Sdl) {
        Log::Error("AudioSystem::Render needs the null device; the SDL device is mixing.");
        return {};
    }
    if (frames <= 0) return {};
    // Mix would take only what is already in the queue; draining first brings in the backlog as
    // well.
    Drain();
    std::vector<float> out(static_cast<size_t>(frames) * AudioMixer::OutputChannels);
    m_Mixer.Mix(out.data(), frames);
    return out;
}

// --- the listener --------------------------------------------------------------------------------------

void AudioSystem::SetMasterVolume(float volume) {
    if (std::isnan(volume)) {
        Log::Error("The master volume must be a number between 0 and 1.");
        return;
    }
    m_Master = std::clamp(volume, 0.0f, 1.0f);
    AudioCommand command;
    command.type = AudioCommand::Type::SetMaster;
    command.value = m_Master;
    Submit(command);
}

void AudioSystem::SetListenerPaused(bool paused) {
    m_ListenerPaused = paused;
    SendPaused();
}

// The callers store their own pause state first, and the flag is then worked out afresh from
// IsOutputPaused.
void AudioSystem::SendPaused() {
    AudioCommand command;
    command.type = AudioCommand::Type::SetPaused;
    command.flag = IsOutputPaused();
    Submit(command);
}

// --- voices --------------------------------------------------------------------------------------------

void AudioSystem::Submit(AudioCommand command) {
    // Only commands for a slot are numbered; global ones keep slot -1 and are not acknowledged.
    if (command.slot >= 0) command.serial = ++m_Slots[command.slot].serial;
    Flush();
    // A command goes straight to the mixer only when nothing older waits, otherwise it would
    // overtake the backlog.
    if (m_Backlog.empty() && m_Mixer.Submit(command)) return;
    m_Backlog.push_back(command);
}

// Sends the oldest commands first and stops at the first refusal; what was not accepted keeps its
// order.
void AudioSystem::Flush() {
    size_t sent = 0;
    while (sent < m_Backlog.size() && m_Mixer.Submit(m_Backlog[sent]))
        ++sent;
    m_Backlog.erase(m_Backlog.begin(), m_Backlog.begin() + static_cast<std::ptrdiff_t>(sent));
}

void AudioSystem::Drain() {
    Flush();
    // Without a callback thread the queue is emptied here, as often as the backlog needs.
    while (!m_Sdl) {
        // Zero frames applies the queued commands without producing sound or moving a voice. With
        // 5000 commands in the backlog and an empty queue of 4096, the first round applies 4096
        // and the second the other 904.
        m_Mixer.Mix(nullptr, 0);
        if (m_Backlog.empty()) break;
        Flush();
    }
}

bool AudioSystem::Owns(AudioVoiceHandle voice) const {
    return voice.slot >= 0 && voice.slot < AudioMixer::MaxVoices && m_Slots[voice.slot].generation == voice.generation;
}

AudioVoiceHandle AudioSystem::Start(const AudioClip& clip, double position, const AudioVoiceParams& params) {
    // Searches round-robin from the slot after the last one used. A slot is free when its latest
    // generation has ended, so one whose Stop is still queued is skipped.
    for (int n = 0; n < AudioMixer::MaxVoices; ++n) {
        const int i = (m_NextSlot + n) % AudioMixer::MaxVoices;
        Slot& slot = m_Slots[i];
        if (m_Mixer.EndedGeneration(i) != slot.generation) continue;
        m_NextSlot = (i + 1) % AudioMixer::MaxVoices;
        // The new generation invalidates handles to the slot's earlier voice, which Owns then
        // rejects.
        ++slot.generation;
        slot.data = clip.Data();
        AudioCommand command;
        command.type = AudioCommand::Type::Start;
        command.slot = i;
        command.generation = slot.generation;
        command.samples = slot.data->data();
        command.frames = clip.Samples();
        command.channels = clip.Channels();
        command.frequency = clip.Frequency();
        command.position = position;
        command.params = params;
        Submit(command);
        // Taken after Submit, which assigns the serial. Position returns the pending value until
        // the mixer acknowledges this command.
        slot.positionSerial = slot.serial;
        slot.pendingPosition = position;
        return {i, slot.generation};
    }
    Log::Warning(
        Format("All {0} audio voices are playing; \"{1}\" is not played.", AudioMixer::MaxVoices, clip.Name()));
    return {};
}

void AudioSystem::Update(AudioVoiceHandle voice, const AudioVoiceParams& params) {
    if (!IsLive(voice)) return;
    AudioCommand command;
    command.type = AudioCommand::Type::Update;
    command.slot = voice.slot;
    command.generation = voice.generation;
    command.params = params;
    Submit(command);
}

void AudioSystem::Seek(AudioVoiceHandle voice, double position) {
    if (!IsLive(voice)) return;
    AudioCommand command;
    command.type = AudioCommand::Type::Seek;
    command.slot = voice.slot;
    command.generation = voice.generation;
    command.position = position;
    Submit(command);
    m_Slots[voice.slot].positionSerial = m_Slots[voice.slot].serial;
    m_Slots[voice.slot].pendingPosition = position;
}

// Only asks for the end: the voice counts as live, and its data is kept, until the mixer has
// applied the command.
void AudioSystem::Stop(AudioVoiceHandle voice) {
    if (!IsLive(voice)) return;
    AudioCommand command;
    command.type = AudioCommand::Type::Stop;
    command.slot = voice.slot;
    command.generation = voice.generation;
    Submit(command);
}

bool AudioSystem::IsLive(AudioVoiceHandle voice) const {
    return Owns(voice) && m_Mixer.EndedGeneration(voice.slot) != voice.generation;
}

double AudioSystem::Position(AudioVoiceHandle voice) const {
    if (!Owns(voice)) return 0;
    const Slot& slot = m_Slots[voice.slot];
    // After a seek with serial 7, an applied serial of 6 still yields the requested position; from
    // 7 on the mixer's own value is used.
    if (Before(m_Mixer.AppliedSerial(voice.slot), slot.positionSerial)) return slot.pendingPosition;
    return m_Mixer.Position(voice.slot);
}

// Includes paused voices and those whose Stop has not been applied yet.
int AudioSystem::LiveVoiceCount() const {
    int count = 0;
    for (int i = 0; i < AudioMixer::MaxVoices; ++i)
        if (m_Mixer.EndedGeneration(i) != m_Slots[i].generation) ++count;
    return count;
}

} // namespace Engine
