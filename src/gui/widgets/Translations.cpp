#include "gui/widgets/Translations.h"

#include "common/Profile.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

namespace px {

namespace {

// The section and key the window's language is remembered under.
constexpr const char* kLanguageSection = "MAINWINDOW";
constexpr const char* kLanguageKey = "Language";

// Qt's own texts in Chinese; Qt speaks English by itself.
bool LoadQtTexts(QTranslator& translator)
{
    const QStringList folders{
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QDir(QCoreApplication::applicationDirPath()).filePath("translations")};
    for (const QString& folder : folders) {
        if (translator.load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_", folder))
            return true;
    }
    return false;
}

} // namespace

bool InstallLanguage(QCoreApplication& app, Language language)
{
    SetLanguage(language);
    // The translators of the language before, found by name among the application's children.
    for (QTranslator* old :
         app.findChildren<QTranslator*>("px-language", Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    auto* translator = new QTranslator(&app);
    translator->setObjectName("px-language");
    // Chinese is the language the texts are written in: only Qt's own need a catalog. English
    // is the program's catalog, built in (translations/).
    const bool loaded = language == Language::Chinese ? LoadQtTexts(*translator)
                                                      : translator->load(":/i18n/px_en.qm");
    if (loaded && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

Language ChosenLanguage(Profile& profile)
{
    return LanguageNamed(profile.GetString(kLanguageSection, kLanguageKey, ""))
        .value_or(SystemLanguage());
}

void RememberLanguage(Profile& profile, Language language)
{
    profile.SetString(kLanguageSection, kLanguageKey, LanguageCode(language));
}

void NameStandardButtons(QMessageBox& box)
{
    if (CurrentLanguage() != Language::Chinese)
        return;
    const struct
    {
        QMessageBox::StandardButton button;
        const char* text;
    } names[] = {
        {QMessageBox::Ok, "确定"},   {QMessageBox::Cancel, "取消"}, {QMessageBox::Yes, "是"},
        {QMessageBox::No, "否"},     {QMessageBox::Close, "关闭"},  {QMessageBox::Apply, "应用"},
        {QMessageBox::Save, "保存"}, {QMessageBox::Open, "打开"},
    };
    for (const auto& name : names) {
        if (QAbstractButton* button = box.button(name.button))
            button->setText(QString::fromUtf8(name.text));
    }
}

} // namespace px
