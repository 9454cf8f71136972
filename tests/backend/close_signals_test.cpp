// The close signals' note: a signal taken on one thread while another thread takes the note
// is never lost between the note's read and its clearing.
#include "platform/signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace zen {
namespace {

// Waits until `value` reaches `target`: looking for a while, so that both of a round's
// signals start together, then asleep, so that a busy machine still lets the others on.
void AwaitRound(const std::atomic<int>& value, int target) {
  for (int look = 0; look < 2000; ++look) {
    if (value.load() >= target) return;
    std::this_thread::yield();
  }
  for (int seen = value.load(); seen < target; seen = value.load()) value.wait(seen);
}

TEST(CloseSignals, ASignalOnAnotherThreadWhileTheNoteIsTakenIsNeverLost) {
  InstallCloseSignalHandlers();
  while (TakeCloseSignal() != CloseKind::None) {
  }
  // Each round one thread takes SIGINT and another, a moment later that varies from round to
  // round, SIGTERM, while this thread takes the note over and over; once both are in, a last
  // take ends the round. The SIGTERM must show in one of the round's takes: a note read as
  // Interrupt and then cleared over the SIGTERM that came in between would lose it.
  constexpr int kRounds = 20000;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::atomic<int> round{0};
  std::atomic<int> interruptsRaised{0};
  std::atomic<int> sessionEndsRaised{0};
  std::atomic<bool> stop{false};
  std::thread interrupter([&] {
    for (int r = 1; !stop.load(); ++r) {
      AwaitRound(round, r);
      if (stop.load()) break;
      raise(SIGINT);
      interruptsRaised.store(r);
    }
  });
  std::thread ender([&] {
    std::uint32_t lcg = 12345;
    for (int r = 1; !stop.load(); ++r) {
      AwaitRound(round, r);
      if (stop.load()) break;
      lcg = lcg * 1664525u + 1013904223u;
      for (volatile std::uint32_t spin = 0; spin < (lcg >> 21);) spin = spin + 1;  // 0 to 2047 steps
      raise(SIGTERM);
      sessionEndsRaised.store(r);
    }
  });

  int rounds = 0;
  int lost = 0;
  while (rounds < kRounds && std::chrono::steady_clock::now() < limit) {
    const int r = rounds + 1;
    round.store(r);
    round.notify_all();
    bool sessionEndTaken = false;
    for (;;) {
      const bool bothIn = interruptsRaised.load() == r && sessionEndsRaised.load() == r;
      if (TakeCloseSignal() == CloseKind::SessionEnd) sessionEndTaken = true;
      if (bothIn) break;  // that take came after both
    }
    if (!sessionEndTaken) ++lost;
    rounds = r;
  }
  stop.store(true);
  round.store(rounds + 1);
  round.notify_all();
  interrupter.join();
  ender.join();
  while (TakeCloseSignal() != CloseKind::None) {
  }
  ClearCloseSignalWake();

  EXPECT_EQ(lost, 0) << "of " << rounds << " rounds";
  // A machine with every core busy lets fewer rounds through in the time, never none.
  EXPECT_GE(rounds, 50);
}

}  // namespace
}  // namespace zen
