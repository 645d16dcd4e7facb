#pragma once

#include "DataToSave.h"

#include <string_view>

/// Reads a save document in one pass over the text, straight into the record, without building
/// the JSON tree first (a load is then about three times quicker). Follows the rules of
/// `DataToSave::FromJson`.
DataToSave readDataToSave(std::string_view text);
