// A main window with pictures written into its folder and every message box answered by
// the test, for the tests of opening and saving.
#pragma once

#include "main_form_fixture.h"

#include "browser/core/file_types.h"
#include "jpegio/jpeg_encoder.h"
#include "platform/message_boxes.h"
#include "tests/support/protected_pictures.h"

#include <string>
#include <vector>

namespace korimo::testing {

inline std::string native(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

inline void writeJpeg(const QString &path, const Pixmap &picture, const std::string &comment = {})
{
    EncodeRequest request;
    request.pixels = picture.Pixels.data();
    request.width = picture.Width;
    request.height = picture.Height;
    request.comment = comment;
    ASSERT_EQ(encodeJpegFile(native(path), request), kSaveOk);
}

// A picture whose top-left block is masked on a layer and saved with restore data.
inline void writeProtectedJpeg(const QString &path, const Pixmap &picture, const std::string &key)
{
    test::ProtectOptions options;
    options.rects = { { 0, 0, 8, 8 } };
    options.key = key;
    ASSERT_EQ(test::protect(picture, options, native(path)), kSaveOk);
}

class FilesTest : public MainFormTest
{
protected:
    void SetUp() override { m_savedFilter = ActiveFilter; }
    void TearDown() override { ActiveFilter = m_savedFilter; }

    QString file(const QString &name) const { return m_dir.filePath(name); }
    // Marks the top-left block on a visible layer, so saving asks for a key.
    static void markBlock(TMainForm &form)
    {
        ASSERT_EQ(form.Document->AddLayer(), 0);
        form.Document->SelectLayer(1);
        form.Document->WorkRect = { 0, 0, 8, 8 };
        form.Document->SetRegionRect(false);
        form.Document->SelectLayer(0);
        form.Document->SetVisibleBits(0b11);
    }
    // Messages shown while the test runs, answered with answer (a MessageAnswer).
    std::vector<MessageRequest> shown;
    int answer = maYes;
    ScopedMessageAnswerer answerer { [this](const MessageRequest &r) {
        shown.push_back(r);
        return answer;
    } };
    std::string m_savedFilter;
};

} // namespace korimo::testing
