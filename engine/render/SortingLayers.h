#pragma once

#include "engine/reflect/Codec.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

/// The project's sorting layers, back to front (Settings/SortingLayers.json: {"layers": [...]}).
/// Everything in an earlier layer is drawn behind everything in a later one. "Default" is always
/// among them.
class SortingLayers {
public:
    /// Reads the list from JSON text; `file` names it in errors. Throws DataError when it is not
    /// a list of distinct, non-empty names that includes "Default".
    static SortingLayers parse(const std::string& text, const std::string& file);
    /// The project's layers under `assetRoot`, read once per root. Throws DataError when the
    /// file is missing or wrong.
    static const SortingLayers& load(const std::filesystem::path& assetRoot);
    /// The layers of the current engine's asset root, or of the default root when that has none.
    static const SortingLayers& project();

    /// Position of a layer from the back (0 first), or nullopt for a name not in the list.
    std::optional<int> order(std::string_view name) const;
    const std::vector<std::string>& names() const { return names_; }
    /// "Background, Default, ..." for messages.
    std::string list() const;

private:
    std::vector<std::string> names_;
};

/// A renderer's sorting layer, by name. Setting a name that is not one of the project's layers
/// throws std::invalid_argument; reading one from data is an error naming the field.
class SortingLayerName {
public:
    SortingLayerName() = default;
    SortingLayerName(std::string name);
    SortingLayerName(const char* name) : SortingLayerName(std::string(name)) {}

    const std::string& str() const { return name_; }
    operator const std::string&() const { return name_; }
    /// Position of the layer from the back.
    int order() const { return order_; }
    bool operator==(const SortingLayerName& o) const { return name_ == o.name_; }
    bool operator==(std::string_view name) const { return name_ == name; }
    bool operator==(const char* name) const { return name_ == name; }

private:
    std::string name_ = "Default";
    int order_ = defaultOrder();
    static int defaultOrder();
};

template <> struct Codec<SortingLayerName> {
    static void read(const Json& v, SortingLayerName& out, const FieldContext& ctx);
};

} // namespace dw
