#pragma once

// Opens the return-to-title popup of the current scene's UI hub; false when the
// scene has none (title, prologue, loading).
bool OpenReturnTitlePopup();
