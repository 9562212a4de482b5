#pragma once
// The player's own avatar walking the lobby: the lobby's taps send it.

class UnitFSM;

// Among the world manager's characters; null outside the lobby or for a player with no avatar.
UnitFSM* GetLobbyAvatar();
