#pragma once
// The unit component types, by the names the unit templates use.
void RegisterUnitTypes();
