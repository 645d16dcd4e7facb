#pragma once

namespace dw {

class TypeRegistry;

/// Registers "FollowCamera" and "ImpulseSource".
void registerCameraTypes(TypeRegistry& registry);

} // namespace dw
