// Square-wave tones through the SDL audio callback.
#include "window/sdl_audio.h"

#ifndef _WIN32
#include <dlfcn.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#ifndef _WIN32
// libasound's error handler: the place, the error and a printf format with its values.
extern "C" {
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
static void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
}
#endif

namespace zen {

void QuietAlsa() {
  // SDL loads libasound when it starts its sound and the library prints every failure of a
  // missing device, several lines each time, to stderr. Loaded here first, with its error
  // handler set to one that says nothing, it stays loaded and SDL shares it. The game says
  // once itself that it has no sound. Without libasound (Windows too) there is nothing to quieten.
#ifndef _WIN32
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  auto* setHandler = reinterpret_cast<int (*)(AlsaErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(&IgnoreAlsaError);
#endif
}

namespace {
constexpr int kSampleRate = 48000;
// 21 ms: SDL gives PulseAudio a buffer when half of it has been played, and with half of
// 10.7 ms left a busy machine often let the stream run dry, breaking a tone up.
constexpr int kBufferSamples = 1024;
// Buffers asked for after a sound's last before the device is closed: SDL could drop the
// one it is filling as it closes, but plays out those it gave the server.
constexpr int kPlayOutBuffers = 1;
// How long SDL's audio is kept after the device was closed, for a sound that comes soon.
constexpr double kAudioKeptMs = 150.0;
constexpr float kVolume = 0.12f;
constexpr double kRampSeconds = 0.002;
constexpr double kHighestPitch = 20000.0;
// Silence ahead of the first sound of a newly opened device: PulseAudio drops up to 3 ms at
// the start of a new stream, ALSA's pulse plugin more, and the tone would start without its
// rise, with a click.
constexpr double kLeadSeconds = 0.003;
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
    // A sound after silence starts on its wave's start, the same every time.
    if (level_ == 0.0) phase_ = 0.0;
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

SdlAudio::~SdlAudio() {
  AwaitClosing();
  if (device_) SDL_CloseAudioDevice(device_->id);
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Close() {
  AwaitClosing();
  // The device's callback reads its generator until the close returns: the thread keeps it
  // until then.
  closing_ = std::thread([device = std::move(device_)] { SDL_CloseAudioDevice(device->id); });
  playing_ = false;
  audioEnds_ = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double, std::milli>(kAudioKeptMs));
}

void SdlAudio::AwaitClosing() {
  if (closing_.joinable()) closing_.join();
}

bool SdlAudio::Open() {
  // A device still being closed is left to its thread; SDL's audio is kept.
  audioEnds_.reset();
  QuietAlsa();
  if (!audioStarted_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audioStarted_ = true;
  }
  auto device = std::make_unique<Device>();
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = &SdlAudio::Callback;
  want.userdata = device.get();
  SDL_AudioSpec have{};
  {
    // The callback starts only when the device is unpaused; the generator is there first.
    std::lock_guard<std::mutex> lock(device->mutex);
    // Let SDL convert if the device wants another format; only the rate is taken as given.
    device->id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device->id == 0) return false;
    device->bufferMs = 1000.0 * have.samples / have.freq;
    device->generator = std::make_unique<ToneGenerator>(have.freq);
    device->generator->Add(0.0, kLeadSeconds);
  }
  device_ = std::move(device);
  return true;
}

void SdlAudio::Callback(void* opened, Uint8* stream, int bytes) {
  auto* device = static_cast<Device*>(opened);
  std::lock_guard<std::mutex> lock(device->mutex);
  float* out = reinterpret_cast<float*>(stream);
  const int count = bytes / static_cast<int>(sizeof(float));
  if (device->generator) {
    device->silentBuffers = device->generator->Busy() ? 0 : std::min(device->silentBuffers + 1, kPlayOutBuffers);
    device->generator->Fill(out, count);
  } else {
    std::fill(out, out + count, 0.0f);
  }
}

void SdlAudio::Tone(double hertz, double seconds) {
  if (!device_) return;
  {
    std::lock_guard<std::mutex> lock(device_->mutex);
    device_->generator->Add(hertz, seconds);
  }
  if (!playing_) {
    SDL_PauseAudioDevice(device_->id, 0);
    playing_ = true;
  }
}

void SdlAudio::LetGoWhenSilent() {
  if (device_) {
    if (PlayedOut()) Close();
    return;
  }
  if (!audioEnds_ || std::chrono::steady_clock::now() < *audioEnds_) return;
  // The device was closed a moment ago (its thread is done by now, or all but).
  AwaitClosing();
  audioEnds_.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioStarted_ = false;
}

double SdlAudio::MsUntilLetGo() {
  if (!device_) {
    if (!audioEnds_) return std::numeric_limits<double>::infinity();
    return std::max(0.0,
                    std::chrono::duration<double, std::milli>(*audioEnds_ - std::chrono::steady_clock::now()).count());
  }
  if (PlayedOut()) return 0.0;
  // A tone fading out still counts, though nothing is queued behind it; after it, a buffer
  // at a time.
  return Busy() ? std::max(QueuedSeconds() * 1000.0, 1.0) : device_->bufferMs;
}

bool SdlAudio::PlayedOut() {
  std::lock_guard<std::mutex> lock(device_->mutex);
  return !device_->generator->Busy() && device_->silentBuffers >= kPlayOutBuffers;
}

bool SdlAudio::Busy() {
  if (!device_) return false;
  std::lock_guard<std::mutex> lock(device_->mutex);
  return device_->generator->Busy();
}

double SdlAudio::QueuedSeconds() {
  if (!device_) return 0.0;
  std::lock_guard<std::mutex> lock(device_->mutex);
  return device_->generator->QueuedSeconds();
}

}  // namespace zen
