/*
 * Holds an INI settings file in memory: the lines before the first section, then an ordered list
 * of sections, each an ordered list of key/value entries or lines kept whole. Writing back
 * therefore keeps order and comment lines, but not blank lines. Parsing fills this structure.
 * Reads find entries case-insensitively and pass values through the quote-stripping and decoding
 * helpers. Writes replace or append entries, and toBytes and UpdateFile produce and save the text.
 */
#include "platform/profile_file.h"

#include "platform/atomic_file.h"
#include "platform/comma_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace korimo {

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasLineBreak(const QString &s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

QString quoted(const QString &s)
{
    return u'"' + s + u'"';
}

} // namespace

ProfileFile::ProfileFile(const QString &path)
    : m_path(path)
{
    // A missing file leaves the object empty but keeps the path, so UpdateFile can create the file
    // later.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        parse(QString::fromUtf8(file.readAll()));
}

ProfileFile ProfileFile::fromText(const QByteArray &text)
{
    ProfileFile f;
    f.parse(QString::fromUtf8(text));
    return f;
}

void ProfileFile::parse(const QString &text)
{
    std::vector<Entry> *target = &m_leading;
    // The text is split on LF only; the CR of a CR LF line end is dropped by trimmed() below.
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        // Byte-order marks (an editor may add one to every file it joins) go with the
        // blanks around them, so what is written back reads back the same.
        line = line.trimmed();
        while (line.startsWith(QChar(0xFEFF)))
            line = line.mid(1).trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // A missing ']' takes the rest of the line: "[View" names section "View", and "[ A ]x"
            // gives "A". A repeated header makes a separate section.
            m_sections.push_back({ line.mid(1, close < 0 ? -1 : close - 1).trimmed(), {} });
            target = &m_sections.back().entries;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // A line with no '=', one starting with '=' (eq 0), or a ';' comment is kept whole with an
        // empty key; "a=b=c" gives key "a" and value "b=c".
        if (eq <= 0 || line.startsWith(u';'))
            target->push_back({ QString(), line });
        else
            target->push_back({ line.left(eq).trimmed(), line.mid(eq + 1).trimmed() });
    }
}

const ProfileFile::Entry *ProfileFile::findEntry(const QString &section, const QString &key) const
{
    // Sections sharing a name are searched in file order, so the first matching key in the
    // earliest of them wins.
    for (const Section &s : m_sections) {
        if (!sameName(s.name, section))
            continue;
        for (const Entry &e : s.entries) {
            if (!e.key.isEmpty() && sameName(e.key, key))
                return &e;
        }
    }
    return nullptr;
}

bool ProfileFile::SectionExists(const QString &section) const
{
    return std::any_of(m_sections.begin(), m_sections.end(),
        [&](const Section &s) { return sameName(s.name, section); });
}

bool ProfileFile::ValueExists(const QString &section, const QString &key) const
{
    return findEntry(section, key) != nullptr;
}

QStringList ProfileFile::ReadSectionKeys(const QString &section) const
{
    QStringList keys;
    for (const Section &s : m_sections) {
        if (!sameName(s.name, section))
            continue;
        for (const Entry &e : s.entries) {
            if (!e.key.isEmpty())
                keys << e.key;
        }
    }
    return keys;
}

QString ProfileFile::ReadString(
    const QString &section, const QString &key, const QString &defaultValue) const
{
    const Entry *e = findEntry(section, key);
    const QString value = e ? stripProfileQuotes(e->value) : defaultValue;
    return cutToUtf8Bytes(value, kValueBufferBytes - 1);
}

int ProfileFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    const Entry *e = findEntry(section, key);
    if (!e)
        return defaultValue;
    // The key is looked up first, so the default is used directly when it is missing; otherwise
    // the quote-stripped, cut string is parsed, with the default passed along.
    return parseProfileInteger(ReadString(section, key, QString()), defaultValue);
}

bool ProfileFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    // The default becomes 1 or 0, so a missing key returns the given bool.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QStringList ProfileFile::ReadList(const QString &section, const QString &key) const
{
    return decodeCommaText(ReadString(section, key, QString()));
}

ProfileFile::Section &ProfileFile::sectionFor(const QString &section)
{
    for (Section &s : m_sections) {
        if (sameName(s.name, section))
            return s;
    }
    m_sections.push_back({ section, {} });
    return m_sections.back();
}

void ProfileFile::writeRaw(const QString &section, const QString &key, const QString &value)
{
    Section &s = sectionFor(section);
    // Only the first matching key is replaced; a later duplicate stays as it is.
    for (Entry &e : s.entries) {
        if (!e.key.isEmpty() && sameName(e.key, key)) {
            e.value = value;
            return;
        }
    }
    s.entries.push_back({ key, value });
}

void ProfileFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    writeRaw(section, key, quoted(hasLineBreak(value) ? QString() : value));
}

void ProfileFile::WriteInteger(const QString &section, const QString &key, int value)
{
    writeRaw(section, key, QString::number(value));
}

void ProfileFile::WriteBool(const QString &section, const QString &key, bool value)
{
    writeRaw(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void ProfileFile::WriteList(const QString &section, const QString &key, const QStringList &items)
{
    QStringList kept;
    std::copy_if(items.begin(), items.end(), std::back_inserter(kept),
        [](const QString &item) { return !hasLineBreak(item); });
    // Items with line breaks are dropped before encoding, so ["a", "b\nc"] is saved as the quoted
    // encoding of ["a"].
    writeRaw(section, key, quoted(encodeCommaText(kept)));
}

void ProfileFile::EraseSection(const QString &section)
{
    // Every section with that name is removed, duplicates included; the lines before the first
    // section stay.
    m_sections.erase(std::remove_if(m_sections.begin(), m_sections.end(),
                         [&](const Section &s) { return sameName(s.name, section); }),
        m_sections.end());
}

QByteArray ProfileFile::toBytes() const
{
    QString text;
    auto put = [&text](const std::vector<Entry> &entries) {
        for (const Entry &e : entries)
            text += (e.key.isEmpty() ? e.value : e.key + u'=' + e.value) + u'\n';
    };
    put(m_leading);
    for (const Section &s : m_sections) {
        // A blank line goes between sections, but not before the first header when no leading
        // lines were written.
        if (!text.isEmpty())
            text += u'\n';
        text += u'[' + s.name + QStringLiteral("]\n");
        put(s.entries);
    }
    return text.toUtf8();
}

bool ProfileFile::UpdateFile() const
{
    // An object from fromText or the default constructor has no path and cannot be saved.
    if (m_path.isEmpty())
        return false;
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    return writePrivateFileAtomically(m_path, toBytes());
}

} // namespace korimo
