#include "platform/desktop/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace platform {

namespace {

float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
int mixVolume(float v) { return static_cast<int>(std::lround(clamp01(v) * MIX_MAX_VOLUME)); }

// ALSA, which SDL loads when it looks for a sound card, writes a screenful of
// its own errors to stderr when there is none, and evaluates its whole
// configuration again for every device it is asked about. While the device
// is being opened its messages are counted and the first kept, so that the
// log gets one line for the lot; later ones (there should be none) go to the
// log as they come. Never to the terminal: SDL's answer makes the one warning.
struct AlsaMessages {
    bool gathering = false;
    unsigned count = 0;
    std::string first;
};
AlsaMessages& alsaMessages() {
    static AlsaMessages m;
    return m;
}

void alsaMessage(const char* file, int line, const char* /*function*/, int /*err*/, const char* fmt, ...)
    __attribute__((format(printf, 5, 6)));
void alsaMessage(const char* file, int line, const char* /*function*/, int /*err*/, const char* fmt, ...) {
    char text[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    AlsaMessages& m = alsaMessages();
    if (m.gathering) {
        if (m.count++ == 0) m.first = std::string(file ? file : "?") + ":" + std::to_string(line) + ": " + text;
        return;
    }
    engine::log("audio: ALSA %s:%d: %s", file ? file : "?", line, text);
}

void quietAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    // Only if ALSA is there at all; the library stays loaded for SDL.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(alsaMessage);
}

// What ALSA said while the device was opened, as one log line.
void endGathering() {
    AlsaMessages& m = alsaMessages();
    m.gathering = false;
    if (m.count == 1) engine::log("audio: ALSA %s", m.first.c_str());
    else if (m.count > 1) engine::log("audio: ALSA %s (and %u more messages)", m.first.c_str(), m.count - 1);
    m.count = 0;
    m.first.clear();
}

}  // namespace

SdlAudio::SdlAudio() {
    quietAlsa();
    alsaMessages().gathering = true;
    ok_ = open();
    endGathering();
}

bool SdlAudio::open() {
    // One warning for the terminal; why, for the trace.
    auto fail = [](const char* why) {
        engine::logWarning("no audio device: sound off");
        engine::log("audio: %s", why);
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string why = Mix_GetError();
        // Left up, SDL's audio would keep looking for a sound card (and ALSA
        // re-reading its configuration) for the rest of the run: close it,
        // and this object never asks again.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why.c_str());
    }
    mix_started_ = true;
    Mix_AllocateChannels(kChannels);
    channel_id_.assign(kChannels, 0);
    channel_gain_.assign(kChannels, 1.0f);
    Mix_VolumeMusic(mixVolume(music_volume_));
    return true;
}

SdlAudio::~SdlAudio() {
    if (ok_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        for (auto& [file, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    if (mix_started_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// ---------------------------------------------------------------- music

void SdlAudio::playMusic(const std::string& file, bool loop) {
    if (!ok_) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    std::string path = engine::resourcePath(file);
    if (!path.empty()) music_ = Mix_LoadMUS(path.c_str());
    if (!music_) return;   // missing or broken: silence
    Mix_VolumeMusic(mixVolume(music_volume_));
    Mix_PlayMusic(music_, loop ? -1 : 0);
}

void SdlAudio::pauseMusic() {
    if (ok_) Mix_PauseMusic();
}

void SdlAudio::resumeMusic() {
    if (ok_) Mix_ResumeMusic();
}

void SdlAudio::setMusicVolume(float v) {
    music_volume_ = clamp01(v);
    if (ok_) Mix_VolumeMusic(mixVolume(music_volume_));
}

// ---------------------------------------------------------------- effects

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    std::string path = engine::resourcePath(file);
    Mix_Chunk* c = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    chunks_[file] = c;   // a file that fails is not read again
    return c;
}

void SdlAudio::applyVolume(int channel) {
    Mix_Volume(channel, mixVolume(effects_volume_ * channel_gain_[static_cast<size_t>(channel)]));
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                              float gain) {
    (void)pitch;   // always 1 in this game; SDL_mixer has no cheap resampling per channel
    if (!ok_) return 0;
    Mix_Chunk* c = chunk(file);
    if (!c) return 0;
    int ch = Mix_GroupAvailable(-1);
    if (ch < 0 || ch >= kChannels) return 0;   // every channel busy: this one is dropped

    // Volume and pan are set before the channel starts, so no sample plays without them.
    channel_gain_[static_cast<size_t>(ch)] = clamp01(gain);
    applyVolume(ch);
    float p = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p)));
    Mix_SetPanning(ch, left, right);   // 255/255 removes the panning effect
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) return 0;

    unsigned id = next_id_++;
    if (next_id_ == 0) next_id_ = 1;
    channel_id_[static_cast<size_t>(ch)] = id;
    return id;
}

void SdlAudio::stopEffect(unsigned id) {
    if (!ok_ || id == 0) return;
    for (int ch = 0; ch < kChannels; ++ch) {
        if (channel_id_[static_cast<size_t>(ch)] == id) {
            Mix_HaltChannel(ch);
            channel_id_[static_cast<size_t>(ch)] = 0;
        }
    }
}

void SdlAudio::setEffectsVolume(float v) {
    effects_volume_ = clamp01(v);
    if (!ok_) return;
    for (int ch = 0; ch < kChannels; ++ch) applyVolume(ch);
}

void SdlAudio::stopAllEffects() {
    if (ok_) Mix_HaltChannel(-1);
}

void SdlAudio::pauseAllEffects() {
    if (ok_) Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
    if (ok_) Mix_Resume(-1);
}

}  // namespace platform
