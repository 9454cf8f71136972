// Square-wave tones through the SDL audio callback.
#include "window/sdl_audio.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <limits>

// libasound's error handler: the place, the error and a printf format with its values.
extern "C" {
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
static void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
}

namespace zen {

void QuietAlsa() {
  // SDL loads libasound when it starts its sound and the library prints every failure of a
  // missing device, several lines each time, to stderr. Loaded here first, with its error
  // handler set to one that says nothing, it stays loaded and SDL shares it. The game says
  // once itself that it has no sound. Without libasound there is nothing to quieten.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  auto* setHandler = reinterpret_cast<int (*)(AlsaErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(&IgnoreAlsaError);
}

namespace {
constexpr int kSampleRate = 48000;
constexpr float kVolume = 0.12f;
constexpr double kRampSeconds = 0.002;
constexpr double kHighestPitch = 20000.0;
// How long the device stays open after the last sound: long enough for the next one of a
// game being played, so only a game left waiting lets it go.
constexpr double kQuietSpellMs = 3000.0;
}  // namespace

void ToneGenerator::Add(double hertz, double seconds) {
  if (!(seconds > 0.0)) return;
  const double exact = seconds * rate_ + carry_;
  const long samples = static_cast<long>(std::floor(exact));
  carry_ = exact - samples;
  if (samples <= 0) return;
  if (!(hertz > 0.0) || hertz > kHighestPitch) hertz = 0.0;
  queue_.push_back({hertz, samples});
  queuedSamples_ += samples;
}

void ToneGenerator::Fill(float* out, int count) {
  const double rampStep = 1.0 / (kRampSeconds * rate_);
  for (int i = 0; i < count; ++i) {
    double target = 0.0;
    if (!queue_.empty()) {
      Tone& tone = queue_.front();
      if (tone.hertz > 0.0) {
        hertz_ = tone.hertz;
        target = 1.0;
      }
      --queuedSamples_;
      if (--tone.samples == 0) queue_.pop_front();
    }
    // Fade towards the target; a fading tone keeps its pitch so the wave stays whole.
    level_ = target > level_ ? std::min(target, level_ + rampStep) : std::max(target, level_ - rampStep);
    if (level_ > 0.0) {
      out[i] = static_cast<float>((phase_ < 0.5 ? 1.0 : -1.0) * level_) * kVolume;
      phase_ += hertz_ / rate_;
      phase_ -= std::floor(phase_);
    } else {
      out[i] = 0.0f;
    }
  }
}

double ToneGenerator::QueuedSeconds() const { return static_cast<double>(queuedSamples_) / rate_; }

SdlAudio::~SdlAudio() { Close(); }

void SdlAudio::Close() {
  // Closing waits for the callback to finish, so the generator outlives it.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  playing_ = false;
}

bool SdlAudio::Open() {
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Let SDL convert if the device wants another format; only the rate is taken as given.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) return false;
  generator_ = std::make_unique<ToneGenerator>(have.freq);
  quietSinceMs_ = -1.0;
  return true;
}

void SdlAudio::Callback(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  std::lock_guard<std::mutex> lock(audio->mutex_);
  float* out = reinterpret_cast<float*>(stream);
  const int count = bytes / static_cast<int>(sizeof(float));
  if (audio->generator_) {
    audio->generator_->Fill(out, count);
  } else {
    std::fill(out, out + count, 0.0f);
  }
}

void SdlAudio::Tone(double hertz, double seconds) {
  if (device_ == 0) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    generator_->Add(hertz, seconds);
  }
  if (!playing_) {
    SDL_PauseAudioDevice(device_, 0);
    playing_ = true;
  }
}

void SdlAudio::LetGoWhenSilent(double nowMs) {
  if (device_ == 0) return;
  if (Busy()) {
    quietSinceMs_ = -1.0;
    return;
  }
  if (playing_) {
    SDL_PauseAudioDevice(device_, 1);
    playing_ = false;
  }
  if (quietSinceMs_ < 0.0) quietSinceMs_ = nowMs;
  if (nowMs - quietSinceMs_ >= kQuietSpellMs) Close();
}

double SdlAudio::MsUntilLetGo(double nowMs) {
  if (device_ == 0) return std::numeric_limits<double>::infinity();
  if (Busy()) return std::max(QueuedSeconds() * 1000.0, 1.0);
  if (quietSinceMs_ < 0.0) return 0.0;
  return std::max(quietSinceMs_ + kQuietSpellMs - nowMs, 0.0);
}

bool SdlAudio::Busy() {
  if (device_ == 0) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  return generator_->Busy();
}

double SdlAudio::QueuedSeconds() {
  if (device_ == 0) return 0.0;
  std::lock_guard<std::mutex> lock(mutex_);
  return generator_->QueuedSeconds();
}

}  // namespace zen
