// Deleting a user's file: it goes to the desktop trash, and is removed for good only
// where the trash cannot take it.
#pragma once

#include <string>

namespace korimo {

// True when the file is gone from its folder.
bool moveFileToTrash(const std::string &path);

} // namespace korimo
