#pragma once
// Registers the screens' scene types with the scene loader.
void RegisterScreenTypes();
