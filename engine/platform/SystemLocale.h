#pragma once

#include <string>
#include <vector>

namespace dw {

/// The languages the user prefers, as the system lists them, most preferred first: lower-case
/// language codes without a region ("de" for de_AT). Empty when the system names none.
std::vector<std::string> preferredLanguages();

} // namespace dw
