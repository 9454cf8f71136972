// The speaker: square-wave tones played one after another from a queue.
#pragma once

#include <SDL.h>

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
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
// second for as long as the subsystem runs. Closing a device takes SDL two buffers or more
// (it plays out what they hold), so a thread of the speaker's own closes it while the game
// goes on, and a sound meanwhile opens a device of its own at once. SDL's audio is started and
// ended by the game's own thread alone, as SDL wants its subsystems to be: ended at the
// game's first wake once no sound has come for a moment after the device was let go, a wake
// the speaker asks for. (Through ALSA that end holds the game for up to 0.1 s, until ALSA's
// watch next looks; through PulseAudio it takes under a millisecond.)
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
  // Lets the device go once everything queued has been played out (the last sound's buffer
  // has gone to the server), and ends SDL's audio a moment after that.
  void LetGoWhenSilent();
  // Milliseconds until LetGoWhenSilent has something to do; infinity when there is nothing
  // left to let go.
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

  // Hands the device to a thread that closes it, and sets the moment SDL's audio ends.
  void Close();
  // Waits for that thread to end.
  void AwaitClosing();
  bool PlayedOut();

  std::unique_ptr<Device> device_;
  bool playing_ = false;
  bool audioStarted_ = false;  // SDL's audio subsystem, as this speaker started it
  std::thread closing_;
  // When SDL's audio is to end, unless a sound comes first; unset while a device is open or
  // SDL's audio has ended.
  std::optional<std::chrono::steady_clock::time_point> audioEnds_;
};

}  // namespace zen
