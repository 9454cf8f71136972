// PlayEffect: the fanfare, the link tones and the undo and redo sweeps on the speaker.
#include "ui/sound_effects.h"

#include "platform/pc_timer.h"
#include "state/app.h"

namespace zen {

void PlayEffect(App& app, int effect) {
  if (app.ui.SoundOn == 0) return;
  Platform& p = app.platform;
  if (effect == 0) {
    p.PlayMusic("<l8cl16cl4g>");
  } else if (effect >= 1 && effect <= 6) {
    p.Tone(effect * 30 + 100, 2 * kTickSeconds);
  } else if (effect == 7) {
    for (int k = 1; k <= 100; k += 3) p.Tone(k + 37, 0.1 * kTickSeconds);
  } else if (effect == 8) {
    for (int k = 1; k <= 100; k += 3) p.Tone(137 - k, 0.1 * kTickSeconds);
  }
}

}  // namespace zen
