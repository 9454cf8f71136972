// Windows has no libX11 and no compose table to keep: the cache is never lent.
#include "window/compose_cache.h"

namespace zen {

ComposeCacheKept::ComposeCacheKept(bool /*forX*/) {}

ComposeCacheKept::~ComposeCacheKept() = default;

}  // namespace zen
