// The speaker: square-wave tones played one after another from a queue.
#pragma once

#include <SDL.h>

#include <deque>
#include <memory>
#include <mutex>

namespace zen {

// The sound the speaker makes, one sample at a time: queued tones and pauses, the
// phase carried from tone to tone, short ramps where sound starts or stops.
class ToneGenerator {
 public:
  explicit ToneGenerator(int sampleRate) : rate_(sampleRate) {}

  // A frequency of 0 (or one no one can hear) is a pause of that length.
  void Add(double hertz, double seconds);
  void Fill(float* out, int count);
  double QueuedSeconds() const;
  bool Busy() const { return !queue_.empty() || level_ > 0.0; }

 private:
  struct Tone {
    double hertz;
    long samples;
  };
  int rate_;
  std::deque<Tone> queue_;
  long queuedSamples_ = 0;
  double carry_ = 0.0;  // fraction of a sample owed to the next tone
  double phase_ = 0.0;  // 0..1 through the current wave
  double hertz_ = 0.0;  // pitch sounding now (kept while a tone fades out)
  double level_ = 0.0;  // 0..1 envelope
};

// Keeps libasound's own error lines off stderr; called before SDL starts its sound.
void QuietAlsa();

class SdlAudio {
 public:
  SdlAudio() = default;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio();

  // False when there is no sound device; the speaker is then silent. The device starts
  // paused: a tone starts it, LetGoWhenSilent pauses it and later closes it again.
  bool Open();
  bool IsOpen() const { return device_ != 0; }
  bool Playing() const { return playing_; }

  void Tone(double hertz, double seconds);
  // Pauses the device once everything queued has been played, and closes it after a
  // quiet spell: a device open even in silence keeps a thread of its own waking for every
  // buffer it plays. `nowMs` is on a clock that never goes back.
  void LetGoWhenSilent(double nowMs);
  // Milliseconds from `nowMs` until LetGoWhenSilent has something to do; infinity when
  // the device is closed.
  double MsUntilLetGo(double nowMs);
  // True while queued sound is still to be played.
  bool Busy();
  double QueuedSeconds();

 private:
  static void Callback(void* self, Uint8* stream, int bytes);

  void Close();

  SDL_AudioDeviceID device_ = 0;
  bool playing_ = false;
  double quietSinceMs_ = -1.0;  // when the last sound ended; negative while one plays
  std::mutex mutex_;
  std::unique_ptr<ToneGenerator> generator_;
};

}  // namespace zen
