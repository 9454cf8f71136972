// The speaker: square-wave tones played one after another from a queue.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace zen {

// The sound the speaker makes, one sample at a time: queued tones and pauses, the
// phase carried on from tone to tone and started afresh after silence, short ramps where
// sound starts or stops.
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

// The sound device, held only while there is sound to play: a device open even in silence
// keeps SDL's audio thread waking for every buffer it plays, and the server mixing it; SDL's
// audio subsystem goes with it, as its ALSA driver's watch for new devices wakes ten times a
// second for as long as the subsystem runs. Letting go takes SDL two buffers (it plays out
// what they hold) and ALSA's watch ends only at its next look, so a thread of the speaker's
// own does it while the game goes on: it closes the device, and ends SDL's audio when no
// sound has come for a moment more. A sound meanwhile opens a device of its own at once.
class SdlAudio {
 public:
  SdlAudio() = default;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio();

  // Starts SDL's audio and opens the device; false when there is none, and the speaker is
  // then silent. The device starts paused, a tone starts it.
  bool Open();
  bool IsOpen() const { return device_ != nullptr; }
  bool Playing() const { return playing_; }

  void Tone(double hertz, double seconds);
  // Lets the device go once everything queued has been played out: the last sound's buffer
  // has gone to the server.
  void LetGoWhenSilent();
  // Milliseconds until LetGoWhenSilent has something to do; infinity when the device is
  // closed.
  double MsUntilLetGo();
  // True while queued sound is still to be played.
  bool Busy();
  double QueuedSeconds();

 private:
  // An open device and what its callback plays.
  struct Device {
    SDL_AudioDeviceID id = 0;
    double bufferMs = 0.0;
    std::mutex mutex;  // the generator and the count, between the callback and the game
    std::unique_ptr<ToneGenerator> generator;
    int silentBuffers = 0;  // asked for since the generator fell silent
  };

  static void Callback(void* device, Uint8* stream, int bytes);

  // Hands the device to a thread that closes it and then, unless a sound comes, ends SDL's
  // audio.
  void Close();
  // Waits for the thread to end; SDL's audio is ended with it unless `keepAudio`.
  void AwaitClosing(bool keepAudio);
  bool PlayedOut();

  std::unique_ptr<Device> device_;
  bool playing_ = false;
  bool audioStarted_ = false;  // SDL's audio subsystem, as this speaker started it
  std::thread closing_;
  std::mutex closingMutex_;  // the two flags below, between the game and that thread
  std::condition_variable closingWake_;
  bool keepAudio_ = false;  // a sound wants SDL's audio again: the thread leaves it be
  bool hurry_ = false;      // the thread is waited for: no moment more to wait for a sound
  bool ending_ = false;     // the thread has begun to end SDL's audio
};

}  // namespace zen
