// What the user is told after an archive was extracted: failures, cut extractions and
// the files that could not be extracted, in one message; nothing when all went well.
#pragma once

#include "archive/core/extract_types.h"

#include <QString>

namespace korimo {

// The message for an extraction of archivePath; empty when there is nothing to say (a
// complete extraction, or one the user cancelled).
QString extractionMessage(const QString &archivePath, const ExtractResult &result);

} // namespace korimo
