#pragma once

namespace dw {
class TypeRegistry;
}

/// The one list of the game's component types, registered with the engine at start-up.
void registerGameTypes(dw::TypeRegistry& registry);
