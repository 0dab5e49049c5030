/*
 * Builds the text shown after an extraction. It starts with a paragraph for a failed or cut-short
 * run, followed by one paragraph per skip reason listing the affected entry names, all headed by
 * the archive's path.
 */
#include "archive/extract_messages.h"

#include <QStringList>

namespace korimo {

namespace {

// At most this many names are listed for one reason.
constexpr int kListedNames = 10;

// Lists the names skipped for reason, one per indented line. Only the first ten are named,
// followed by a line with the count of the rest, so 13 matches give 10 names plus a count of 3.
// Returns empty when none matched.
QString namesFor(const ExtractResult &result, SkipReason reason)
{
    QStringList names;
    int count = 0;
    for (const SkippedEntry &entry : result.Skipped) {
        if (entry.Reason != reason)
            continue;
        if (++count <= kListedNames)
            names << QStringLiteral("  ") + QString::fromStdString(entry.Name);
    }
    if (count > kListedNames)
        names << QStringLiteral("  ほか %1 個").arg(count - kListedNames);
    return names.join(u'\n');
}

} // namespace

QString extractionMessage(const QString &archivePath, const ExtractResult &result)
{
    QStringList parts;
    const QString error = QString::fromStdString(result.Error);
    switch (result.Status) {
    case ExtractStatus::esFailed:
        parts << QStringLiteral("書庫を展開できませんでした")
                + (error.isEmpty() ? QString() : QStringLiteral("\n(") + error + u')');
        break;
    case ExtractStatus::esTooLarge:
        parts << QStringLiteral(
            "展開後のファイルが大きすぎるか多すぎるため、展開を途中で打ち切りました\n"
            "展開できたファイルだけを表示します");
        break;
    case ExtractStatus::esDiskFull:
        parts << QStringLiteral("ディスクの空き容量が足りなくなるため、展開を途中で打ち切りました\n"
                                "展開できたファイルだけを表示します");
        break;
    // A cancelled or complete run adds no status paragraph; the message is then empty unless some
    // entries were skipped.
    case ExtractStatus::esCancelled:
    case ExtractStatus::esDone:
        break;
    }
    // The order of this array fixes the order of the reason paragraphs.
    const struct
    {
        SkipReason reason;
        const char16_t *text;
    } reasons[] = {
        { SkipReason::srPassword, u"パスワードが違うため展開できなかったファイルがあります:" },
        { SkipReason::srDamaged,
            u"壊れているか対応していない形式のため展開できなかったファイルがあります:" },
        { SkipReason::srWriteFailed, u"書込めなかったファイルがあります:" },
        { SkipReason::srUnsafe,
            u"リンクや書庫の外を指す名前のため展開しなかったファイルがあります:" },
    };
    for (const auto &r : reasons) {
        const QString names = namesFor(result, r.reason);
        if (!names.isEmpty())
            parts << QString::fromUtf16(r.text) + u'\n' + names;
    }
    if (parts.isEmpty())
        return QString();
    // The path stands on its own line, and the paragraphs after it are separated by blank lines.
    return archivePath + u'\n' + parts.join(QStringLiteral("\n\n"));
}

} // namespace korimo
