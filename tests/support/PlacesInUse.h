#pragma once
// What the user reads when another program holds the places file.
#include <filesystem>
#include <string>

namespace tormuna::testing {

inline std::string PlacesInUse(const std::filesystem::path& file) {
    return "The places file " + file.string() +
           " is in use by another program; try again when it has finished.";
}

} // namespace tormuna::testing
