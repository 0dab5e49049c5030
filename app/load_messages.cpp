/*
 * TooLarge gets its own text; any other failure gets the general reading message.
 */
#include "app/load_messages.h"

namespace korimo {

QString loadFailureMessage(const QString &path, ReadFailure failure)
{
    if (failure == ReadFailure::TooLarge)
        return path + QStringLiteral("\n画像が大きすぎるため読込めませんでした");
    return path + QStringLiteral("\nファイルの読込みに失敗しました");
}

} // namespace korimo
