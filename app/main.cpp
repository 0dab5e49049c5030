// JPEG Korimo: start-up. The main window is created, shown, and runs until it closes.
#include "app/application_setup.h"
#include "app/command_line.h"
#include "app/main_form.h"
#include "app/startup_probe.h"
#include "app/tool_icons.h"
#include "jpegio/safe_output_file.h"
#include "platform/message_boxes.h"
#include "platform/settings_location.h"

#include <QApplication>

#include <exception>

int main(int argc, char **argv)
{
    korimo::reportFileSizeLimitAsWriteError();
    // Identity is set before either application object exists, so help and version print the name
    // and version.
    korimo::setApplicationIdentity();
    // Help and version go through QCoreApplication, which needs no display; QCommandLineParser
    // ends the process there, so return 0 is only reached otherwise.
    if (korimo::asksForInformationOnly(argc, argv)) {
        // Help and version need no display.
        QCoreApplication app(argc, argv);
        korimo::parseCommandLine(app);
        return 0;
    }
    QApplication app(argc, argv);
    const korimo::CommandLine commandLine = korimo::parseCommandLine(app);
    korimo::setUpApplication(app);
    // An exception from building or running the window is shown in a message box, and the program
    // exits with 1.
    try {
        korimo::TMainForm form(korimo::settingsBasePath(commandLine.configDir), commandLine.files);
        korimo::applyStandardIcons(form);
        korimo::installStartupProbe(form);
        form.show();
        return app.exec();
    } catch (const std::exception &e) {
        korimo::showMessage(nullptr, QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
