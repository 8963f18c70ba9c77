// Facts about the device the game runs on.
#pragma once

#include <string>

namespace engine {

// Two lower-case letters, such as "en" or "fr".
const std::string& deviceLanguage();
void setDeviceLanguage(const std::string& code);   // anything but two letters gives "en"

}  // namespace engine
