// The message shown when a picture does not load.
#pragma once

#include "jpegio/decoded_image.h"

#include <QString>

namespace korimo {

// path + "\nファイルの読込みに失敗しました", or, for a picture the decode budget refuses
// (its header declares more pixels than memory allows), a message that says so.
QString loadFailureMessage(const QString &path, ReadFailure failure);

} // namespace korimo
