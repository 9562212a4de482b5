#pragma once
// What the stage lists share: the upper scroll bound of a list laid out along a route.

namespace stageroute {

// H/2 (integer division) less the lowest button's y when below 0, plus half the
// distance from the first button to the top of the screen.
float ScrollTop(float firstY, float minY);

}  // namespace stageroute
