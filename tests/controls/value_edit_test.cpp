// The numeric edit: zero suppression, key filtering, decimals, column limit, scaled values.
#include "controls/value_edit.h"

#include <QTest>

#include <climits>

#include <gtest/gtest.h>

namespace korimo {
namespace {

// Clears the text first so each case types into an empty edit.
void type(TValueEdit &edit, const QString &keys)
{
    edit.setText(QString());
    QTest::keyClicks(&edit, keys);
}

TEST(ValueEdit, ZerosuppressDropsLeadingZerosButKeepsOne)
{
    // A leading point gains a zero, a run of zeros keeps one, and a trailing point stays.
    const std::pair<const char *, const char *> cases[] = {
        { "007", "7" },
        { "00.5", "0.5" },
        { "0", "0" },
        { "000", "0" },
        { ".5", "0.5" },
        { "", "" },
        { "10", "10" },
        { "0.", "0." },
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(TValueEdit::Zerosuppress(QString::fromLatin1(in)), QString::fromLatin1(out))
            << in;
}

TEST(ValueEdit, TypingKeepsDigitsOnePointAndTheDecimalsOfScale)
{
    struct Case
    {
        int scale;
        const char *keys;
        const char *shown;
        int value;
    };
    // GetValue reads the digits with the point removed: "12.34" gives 1234, "1.2" gives 12 and
    // "0.5" gives 5.
    const Case cases[] = {
        { 1, "1.25", "1.2", 12 }, // the second decimal is rejected
        { 0, "1a2.3.4", "12.34", 1234 }, // letters and a second point are rejected
        { 0, "07", "7", 7 }, // a digit after a lone 0 replaces it
        { 2, ".5", "0.5", 5 },
        { 0, "", "", 0 },
    };
    for (const Case &c : cases) {
        TValueEdit edit;
        edit.SetScale(c.scale);
        type(edit, QString::fromLatin1(c.keys));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown)) << c.keys;
        EXPECT_EQ(edit.GetValue(), c.value) << c.keys;
    }
}

TEST(ValueEdit, ColumnLimitKeepsTheLastDigits)
{
    TValueEdit edit;
    edit.SetLimit(3);
    // With a limit of 3, each extra digit pushes the oldest off the front, so 1234 keeps 234 and
    // the cursor stays at the end.
    type(edit, QStringLiteral("1234"));
    EXPECT_EQ(edit.text(), QStringLiteral("234"));
    EXPECT_EQ(edit.cursorPosition(), 3);

    edit.SetLimit(0);
    edit.setText(QStringLiteral("10045"));
    // The last three characters of "10045" are "045", and the leading zero then goes, leaving
    // "45".
    edit.SetLimit(3); // a new limit applies to the text at once
    EXPECT_EQ(edit.text(), QStringLiteral("45"));
}

TEST(ValueEdit, ScaledValueCountsScaleDecimalsAndBase)
{
    TValueEdit edit;
    edit.SetScale(1);
    edit.setText(QStringLiteral("10"));
    // GetScaleValue counts the shown number in units of ten to the power of the scale: "10" at
    // scale 1 is 10 * 10 = 100 and "1.2" is 12. Base 5 multiplies that to 60 without touching the
    // text.
    EXPECT_EQ(edit.GetScaleValue(), 100);
    edit.setText(QStringLiteral("1.2"));
    edit.SetBase(5);
    EXPECT_EQ(edit.text(), QStringLiteral("1.2"));
    EXPECT_EQ(edit.GetScaleValue(), 12 * 5);
    edit.SetBase(1); // below 2: ignored
    EXPECT_EQ(edit.Base(), 5);

    struct Case
    {
        int scale, base, value;
        const char *shown;
    };
    // SetScaleValue divides by the base and places scale decimals, so 1230 / 10 = 123 at scale 2
    // shows "1.23". Small values gain leading zeros, as 7 at scale 3 shows "0.007", and the sign
    // is kept.
    const Case cases[] = {
        { 1, 1, 15, "1.5" },
        { 1, 1, 5, "0.5" },
        { 2, 10, 1230, "1.23" },
        { 0, 1, 42, "42" },
        { 3, 1, 7, "0.007" },
        { 1, 1, -15, "-1.5" },
    };
    for (const Case &c : cases) {
        TValueEdit e;
        e.SetScale(c.scale);
        e.SetBase(c.base);
        e.SetScaleValue(c.value);
        EXPECT_EQ(e.text(), QString::fromLatin1(c.shown)) << c.value;
    }
}

TEST(ValueEdit, TextThatIsNoNumberReadsSafely)
{
    TValueEdit edit;
    edit.setText(QStringLiteral("12a")); // pasted: not filtered
    // Text that is not wholly a number reads as 0.
    EXPECT_EQ(edit.GetValue(), 0);
    edit.setText(QStringLiteral("99999999999"));
    // An integer past the range is held at INT_MAX by both readings.
    EXPECT_EQ(edit.GetValue(), INT_MAX);
    EXPECT_EQ(edit.GetScaleValue(), INT_MAX);
}

} // namespace
} // namespace korimo
