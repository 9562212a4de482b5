#pragma once
// Agents enabled in the world while a hold lives wait to join the crowd until the
// last hold ends; those still enabled join then. Pools make copies at the origin and
// put them away at once: such a copy never looks for a mesh where it was made.

namespace engine {

class World;

class NavJoinHold {
public:
    explicit NavJoinHold(World& world);
    ~NavJoinHold();
    NavJoinHold(const NavJoinHold&) = delete;
    NavJoinHold& operator=(const NavJoinHold&) = delete;

private:
    World* world;
};

}  // namespace engine
