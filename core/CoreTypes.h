#pragma once

// Lists the component types of core/ with the type registry.
void RegisterCoreTypes();
