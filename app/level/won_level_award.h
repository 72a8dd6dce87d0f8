#pragma once
// Until the result popup awards a won level itself, the runners do: a regular level won in a
// headless or window run gets its stars, its completed mark and its coins, so a player's
// progress is kept from the first level on.

namespace garrison {

/// Awards every regular level won from now on (once per win; calling it again adds nothing).
void KeepWonLevels();

}  // namespace garrison
