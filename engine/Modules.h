#pragma once

namespace dw {

class Engine;
class TypeRegistry;

/// Registers the component types of every engine module (sprites, bodies, animators...).
void registerEngineTypes(TypeRegistry& registry);

} // namespace dw
