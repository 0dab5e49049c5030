// A main window over a settings folder of its own, optionally seeded with a settings
// file, as a start of the program with --config-dir would make it.
#pragma once

#include "app/main_form.h"
#include "app/status_panel_bar.h"
#include "controls/dock_panel.h"
#include "controls/image_scroll.h"
#include "dialogs/preference_dialog.h"
#include "platform/settings_location.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace korimo::testing {

class MainFormTest : public ::testing::Test
{
protected:
    QString base() const { return settingsBasePath(m_dir.path()); }
    QString iniPath() const { return settingsFilePath(base()); }

    void writeIni(const QByteArray &text) const { writeFile(iniPath(), text); }
    static void writeFile(const QString &path, const QByteArray &text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A window as start-up leaves it; shown means laid out on a screen.
    TMainForm &start(bool shown = true, const QStringList &arguments = {})
    {
        m_form = std::make_unique<TMainForm>(base(), arguments);
        if (shown) {
            m_form->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
        }
        return *m_form;
    }
    // Opens the Preferences through the menu, lets edit change them, and ends the dialog
    // with OK or Cancel as the user would.
    void runSetup(TMainForm &form, const std::function<void(TPreference &)> &edit, bool ok)
    {
        bool shown = false;
        QTimer::singleShot(0, &form, [&] {
            TPreference &dialog = *form.Preference;
            shown = dialog.isVisible();
            edit(dialog);
            (ok ? dialog.BitBtn1 : dialog.BitBtn2)->click();
        });
        form.M_Setup->trigger();
        EXPECT_TRUE(shown);
    }
    // Closes the window as the user would, which writes the settings file.
    void closeForm()
    {
        m_form->close();
        m_form.reset();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TMainForm> m_form;
};

} // namespace korimo::testing
