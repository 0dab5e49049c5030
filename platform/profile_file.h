// ProfileFile: the program's settings file, an INI text file of [sections] with
// key=value lines, read and written with the rules the settings have always relied on.
// Reading strips one pair of surrounding quotes and cuts a value at 2047 bytes; strings
// and lists are written in double quotes; the file is UTF-8 and is replaced atomically.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace korimo {

class ProfileFile
{
public:
    // A value arrives through a buffer of this size, terminator included.
    static constexpr int kValueBufferBytes = 2048;

    ProfileFile() = default;
    // Reads path when it exists; a missing or unreadable file reads as empty.
    explicit ProfileFile(const QString &path);
    // The settings held in text (UTF-8, as a file holds them), with no file behind them.
    static ProfileFile fromText(const QByteArray &text);

    const QString &path() const { return m_path; }

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    // Keys of a section in file order.
    QStringList ReadSectionKeys(const QString &section) const;

    QString ReadString(
        const QString &section, const QString &key, const QString &defaultValue) const;
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    // Read as an integer: any non-zero value is true.
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    // A missing key reads as an empty list.
    QStringList ReadList(const QString &section, const QString &key) const;

    // A string holding a line break cannot be one line of the file: it is written empty
    // rather than letting its second line turn into keys of its own.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);
    // Items holding a line break are left out, for the same reason.
    void WriteList(const QString &section, const QString &key, const QStringList &items);
    void EraseSection(const QString &section);

    // The whole file as it would be written.
    QByteArray toBytes() const;
    // Writes the file atomically and readable by its owner only, creating its folder when
    // needed; false on failure.
    bool UpdateFile() const;

private:
    struct Entry
    {
        QString key; // empty for a line kept as it stands (comment)
        QString value; // raw text after "=", or the whole kept line
    };
    struct Section
    {
        QString name;
        std::vector<Entry> entries;
    };

    void parse(const QString &text);
    const Entry *findEntry(const QString &section, const QString &key) const;
    Section &sectionFor(const QString &section);
    void writeRaw(const QString &section, const QString &key, const QString &value);

    QString m_path;
    std::vector<Entry> m_leading; // lines before the first section
    std::vector<Section> m_sections;
};

} // namespace korimo
