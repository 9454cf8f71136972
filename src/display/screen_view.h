// The game's rules joined to the screen, the speaker and the input: the RulesView and
// AutoMoveHost that every board change is run with.
#pragma once

#include "rules/auto_move.h"

namespace zen {

struct App;

class ScreenView : public AutoMoveHost {
 public:
  explicit ScreenView(App& app) : app_(app) {}

  void DrawCell(int c, int r) override;
  void DrawMark(int c, int r) override;
  void DrawNextTile() override;
  void ShowCounts() override;
  void ShowPossible() override;
  void PlayEffect(int effect) override;

  bool StopRequested() override;
  bool RightButtonAlone() override;
  float TimeOfDay() override;
  void ShowClock() override;
  void AwaitTime(float time) override;

 private:
  App& app_;
};

}  // namespace zen
