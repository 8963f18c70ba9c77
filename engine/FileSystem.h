// Reading asset files by name from the resources folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

void setResourceRoot(const std::string& dir);
const std::string& resourceRoot();
// The path of an asset; empty for names that could leave the folder.
std::string resourcePath(const std::string& name);
std::optional<std::vector<uint8_t>> readResource(const std::string& name);
std::optional<std::vector<uint8_t>> readFile(const std::string& path);

}  // namespace engine
