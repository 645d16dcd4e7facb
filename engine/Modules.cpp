#include "engine/Modules.h"

namespace dw {

void registerEngineTypes(TypeRegistry& /*registry*/) {}

} // namespace dw
