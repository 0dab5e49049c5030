#include "app/application_setup.h"

#include "app/tool_icons.h"
#include "platform/app_info.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace korimo {

void setApplicationIdentity()
{
    QCoreApplication::setApplicationName(productName());
    QCoreApplication::setApplicationVersion(fileVersion());
    QCoreApplication::setOrganizationName(QStringLiteral("korimo"));
}

void setUpApplication(QApplication &app)
{
    // IPA P Gothic has the metrics the layout was designed with; the others stand in
    // where it is missing.
    QFont font;
    font.setFamilies({ QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
        QStringLiteral("Noto Sans CJK JP"), QStringLiteral("sans-serif") });
    font.setPixelSize(12);
    QApplication::setFont(font);
    app.setWindowIcon(programIcon());
    installJapaneseTranslations(app);
}

bool installJapaneseTranslations(QApplication &app)
{
    // The program speaks Japanese whatever the desktop's language, so Qt's own dialogs
    // and buttons ("Yes", "Look in") must too.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_ja"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    translator->setParent(&app);
    QCoreApplication::installTranslator(translator.release());
    return true;
}

} // namespace korimo
