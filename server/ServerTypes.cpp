#include "server/ServerTypes.h"

#include "engine/object/TypeRegistry.h"
#include "server/GoogleAuth.h"

void RegisterServerTypes() { engine::TypeRegistry::Register<GoogleAuth>("GoogleAuth"); }
