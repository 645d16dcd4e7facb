#include "GameTypes.h"

#include "engine/reflect/TypeRegistry.h"

void registerGameTypes(dw::TypeRegistry& /*registry*/) {}
