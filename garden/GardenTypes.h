#pragma once

// Registers the garden folder's component types by name for scene files.
void RegisterGardenTypes();
