/*
 * Checks which step effect a zone id, its element and the lobby flag select, including both sides
 * of each zone limit.
 */
#include <gtest/gtest.h>

#include "stage/ZoneManager.h"

namespace {

TEST(ZoneFootStepTest, TheZoneAndItsElementNameTheStepEffect) {
    struct Case {
        bool lobby;
        int zone;
        int element;
        const char* name;
    };
    // Up to 10199, and from 100101 to 100200, the rows expect waterStep; at 10200 and 100201 the
    // element decides. Elements outside 1 to 5 give footStep.
    const Case cases[] = {
        {true, 10301, 1, "waterStep"},  {false, 10199, 1, "waterStep"}, {false, 100101, 3, "waterStep"},
        {false, 100200, 5, "waterStep"}, {false, 100201, 5, "swampStep"}, {false, 10200, 1, "sandStep"},
        {false, 10301, 2, "waterStep"}, {false, 10301, 3, "leafStep"},  {false, 10301, 4, "blindStep"},
        {false, 10301, 0, "footStep"},  {false, 10301, 6, "footStep"},  {false, 10301, -1, "footStep"},
    };
    ZoneManager zones;
    for (const Case& c : cases) {
        zones.curZoneID = c.zone;
        zones.curElement = c.element;
        EXPECT_EQ(zones.GetCurrentZoneHuddleType(c.lobby), c.name) << c.zone << " " << c.element;
    }
}

}  // namespace
