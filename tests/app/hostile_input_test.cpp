// The main window against hostile and damaged input: a picture that would exhaust
// memory, restore data that lies, and a settings file with absurd numbers.
#include "main_form_fixture.h"

#include "platform/message_boxes.h"
#include "platform/profile_file.h"
#include "tests/support/hostile_files.h"
#include "tests/support/protected_pictures.h"
#include "tests/support/test_pictures.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>

#include <algorithm>
#include <climits>

namespace korimo {
namespace {

using testing::MainFormTest;

class HostileInputTest : public MainFormTest
{
protected:
    QString file(const QString &name) const { return m_dir.filePath(name); }
    static std::string native(const QString &path) { return QFile::encodeName(path).toStdString(); }

    std::vector<MessageRequest> shown;
    ScopedMessageAnswerer answerer { [this](const MessageRequest &r) {
        shown.push_back(r);
        return true;
    } };
};

TEST_F(HostileInputTest, PictureBeyondTheDecodeBudgetIsRefusedAndThePreviousOneStays)
{
    TMainForm &form = start(false);
    ASSERT_EQ(test::protect(test::gradientPicture(24, 16), {}, native(file("good.jpg"))), kSaveOk);
    form.LoadFile(file("good.jpg"));
    ASSERT_TRUE(form.Document);
    const EditImage *before = form.Document.get();

    // 23170 x 23170 pixels and a thousand empty scans in 10 KB.
    test::writeFile(native(file("bomb.jpg")), test::emptyScansJpeg(23170, true, 1000));
    form.LoadFile(file("bomb.jpg"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
        file("bomb.jpg") + QStringLiteral("\n画像が大きすぎるため読込めませんでした"));
    EXPECT_EQ(form.Document.get(), before);
    EXPECT_EQ(form.JpegBox->GetImageWidth(), 24);
}

// A restore record whose header lies loads the picture without it, and the comma in the
// load time says the restore data did not open.
TEST_F(HostileInputTest, DamagedRestoreDataLoadsThePictureWithTheComma)
{
    TMainForm &form = start(false);
    test::ProtectOptions o;
    o.rects = { { 0, 0, 16, 8 } };
    o.key = "himitsu";
    const Pixmap picture = test::gradientPicture(32, 24);
    ASSERT_EQ(test::protect(picture, o, native(file("masked.jpg"))), kSaveOk);
    auto bytes = test::readFile(native(file("masked.jpg")));
    const auto at = std::search(bytes.begin(), bytes.end(), "HBXX", "HBXX" + 4);
    ASSERT_NE(at, bytes.end());
    at[11] = 0; // the block count N, 2 in the file, now 1
    at[12] = 1;
    test::writeFile(native(file("masked.jpg")), bytes);

    form.ConfKey->setText(QStringLiteral("himitsu"));
    form.LoadFile(file("masked.jpg"));
    EXPECT_TRUE(shown.empty());
    ASSERT_TRUE(form.Document);
    EXPECT_EQ(form.JpegBox->GetImageWidth(), 32);
    EXPECT_TRUE(form.StatusBar1->panelText(6).contains(u','));
    EXPECT_FALSE(form.HideAction->isEnabled());
}

// Pane sizes at the ends of the integer range once overflowed in the layout; they are
// held to what a screen can show, and written back so.
TEST_F(HostileInputTest, SettingsNumbersAtTheExtremesStayInRange)
{
    for (const char *value : { "-2147483648", "2147483647" }) {
        SCOPED_TRACE(value);
        QByteArray ini = "[COMMON]\n";
        for (const char *key : { "FOLDERWIDTH", "THUMBWIDTH", "THUMBHEIGHT", "ZOOMWIDTH",
                 "ZOOMHEIGHT", "ZOOMSIZE", "THUMBALIGN", "THUMBSORT" })
            ini += QByteArray(key) + "=" + value + "\n";
        ini += "THUMBSIZE=" + QByteArray(value) + "\n";
        writeIni(ini);
        start();
        closeForm();
        const ProfileFile written(iniPath());
        for (const char *key :
            { "FOLDERWIDTH", "THUMBWIDTH", "THUMBHEIGHT", "ZOOMWIDTH", "ZOOMHEIGHT" }) {
            const int v = written.ReadInteger("COMMON", key, -1);
            EXPECT_TRUE(v >= 0 && v <= 32767) << key << " " << v;
        }
        EXPECT_EQ(written.ReadInteger("COMMON", "THUMBALIGN", -1), 0);
        const int zoom = written.ReadInteger("COMMON", "ZOOMSIZE", -1);
        EXPECT_TRUE(zoom >= 10 && zoom <= 3200) << zoom;
        // Any sort value other than 0..5 is kept, and sorts by name.
        EXPECT_EQ(written.ReadString("COMMON", "THUMBSORT", {}), value);
        EXPECT_TRUE(shown.empty());
    }
}

} // namespace
} // namespace korimo
