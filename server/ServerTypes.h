#pragma once

// Lists the component types of server/ with the type registry.
void RegisterServerTypes();
