// The environment a window-less run of Qt needs: the offscreen platform unless one was chosen, and
// a private runtime folder when the session has none (Qt wants one even offscreen).
#pragma once

namespace vornak_gen {

void PrepareOffscreenEnvironment();

}  // namespace vornak_gen
