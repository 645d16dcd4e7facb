#pragma once

namespace dw {

class TypeRegistry;

/// Registers "AudioSource".
void registerAudioTypes(TypeRegistry& registry);

} // namespace dw
