// A cache for libX11's table of compose sequences while SDL starts, where the player has none.
#pragma once

namespace zen {

// libX11 reads the locale's whole table of compose sequences (the dead keys) as the window
// starts, the longest step of a start, unless a cache directory keeps it ready. While one of
// these lives, the game's own cache directory ($XDG_CACHE_HOME/morvanta/zendrilo, or
// ~/.cache/morvanta/zendrilo) serves as that cache, made when it is missing, unless the
// player has one of their own (XCOMPOSECACHE, ~/.compose-cache) or is root, whose cache
// libX11 never uses. The game's directory is lent only while it is the player's own and holds
// nothing but the player's own regular files; otherwise the window starts without a cache. The environment is as it was
// afterwards, for anything the game runs. Only an X display wants it.
class ComposeCacheKept {
 public:
  explicit ComposeCacheKept(bool forX);
  ~ComposeCacheKept();
  ComposeCacheKept(const ComposeCacheKept&) = delete;
  ComposeCacheKept& operator=(const ComposeCacheKept&) = delete;

 private:
  bool set_ = false;
};

}  // namespace zen
