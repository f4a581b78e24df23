// The page's way into the game in a browser: the back button, the host's quit, frame timings, and
// the browser test's queries (the driver's commands, and where a node is on the page).
#pragma once

namespace automation {

class Host;

namespace web {

// The host the page's calls act on, from its first frame on.
void Attach(Host& host);
// One frame: the time its work took, and whether it drew.
void RecordFrame(double workMs, bool drew);
// The game has quit: the page leaves.
void Quit();

}  // namespace web
}  // namespace automation
