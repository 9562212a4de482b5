#pragma once

// Registers the UI folder's component types by name for scene files.
void RegisterUITypes();
