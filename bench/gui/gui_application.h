// The one QApplication of a GUI benchmark binary, made on first use (offscreen unless a
// platform is chosen).
#pragma once

namespace korimo::bench {

void ensureApplication();

} // namespace korimo::bench
