// Minimal JSON output for korimo-cli's info command.
#pragma once

#include <string>

namespace korimo::cli {

// A JSON string literal of UTF-8 text.
std::string jsonString(const std::string &utf8);

} // namespace korimo::cli
