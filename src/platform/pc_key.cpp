// The buffer forms of the PC keys.
#include "platform/pc_key.h"

#include <cctype>

namespace zen {

// The key's kind picks its buffer form, and a modifier counts only where that kind uses it:
// Keypad7 gives "7" with Num Lock on, otherwise character 0 and 71, whatever Alt is.
std::optional<std::string> BufferKey(PcKey key, bool alt, bool shift, bool numLock) {
  const PcKeyInfo& info = Info(key);
  switch (info.kind) {
    case PcKeyKind::Keypad: return numLock ? std::string(1, info.character) : ExtendedKey(info.scanCode);
    case PcKeyKind::Control:
      if (key == PcKey::Tab && shift) return ExtendedKey(kScanShiftTab);
      return std::string(1, info.character);
    case PcKeyKind::Extended: return ExtendedKey(info.scanCode);
    case PcKeyKind::Typing: break;
  }
  if (alt) return ExtendedKey(info.scanCode);
  return std::nullopt;
}

std::optional<PcKey> TypingKeyWithCap(char cap) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(cap)));
  for (const PcKeyInfo& info : kPcKeys) {
    // The kind test matters because keypad keys carry characters too: '.' must find Period, and
    // '7' finds nothing.
    if (info.kind == PcKeyKind::Typing && info.character == upper) return info.key;
  }
  return std::nullopt;
}

}  // namespace zen
