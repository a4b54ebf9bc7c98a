#include "installer/setup_strings.h"

#include "strings/cp1251.h"
#include "strings/version.h"

namespace {

// Russian texts are written here in UTF-8 and stored in Windows-1251. "\n\r" is the
// message line break (line feed, then carriage return).
struct SetupStringSource {
    int id;
    const char* english;
    const char* russian;
};

const SetupStringSource kSetupStringSources[] = {
    {SetupStrCancel, "Cancel", "Отмена"},
    {SetupStrVersion, "version " SELENARIUM_VERSION_TEXT "     FreeWare",
     "Версия " SELENARIUM_VERSION_TEXT "   Распространяется свободно"},
    {SetupStrBrowse, "Browse", "Сменить"},
    {SetupStrInstall, "Install", "Установить"},
    {SetupStrLanguage, "Language", "Язык"},
    {SetupStrCaption, "Setup - Selenarium 3D Screensaver", "Установка заставки Selenarium 3D"},
    {SetupStrWelcome, "Welcome to Selenarium 3D Setup program.",
     "Добро пожаловать в программу\n\rустановки Selenarium 3D"},
    {SetupStrFolderPrompt, "Setup will install Selenarium 3D in the following folder.",
     "Заставка будет установлена в следующий каталог:"},
    {SetupStrCancelQuestion, "Setup is not complete.\n\rYou really want to exit Setup?",
     "Вы действительно хотите прервать установку программы?"},
    {SetupStrMakerLine, "Made by Kestrelwick, 2026", "Разработчик: Kestrelwick, 2026"},
    {SetupStrCopying, "Copying of files", "Копирование файлов"},
    {SetupStrUnpacking, "Unpacking of pictures...", "Распаковка изображений..."},
    {SetupStrBrowseTitle, "Select a folder in the list below, then click OK",
     "Выберите каталог для установки"},
    {SetupStrCantWrite, "Can't write file", "Невозможно записать файл"},
    {SetupStrNotComplete, "Setup is not complete", "Установка программы не была завершена"},
    {SetupStrInterrupted, "Setup is interrupted", "Установка программы была прервана"},
    {SetupStrComplete, "Setup is complete", "Установка программы завершена"},
    {SetupStrUpdated, "Setup is complete: Selenarium 3D has been updated",
     "Установка программы завершена: Selenarium 3D обновлена"},
    {SetupStrFolderNotFull,
     "Please type the full path of a folder, beginning with a drive letter, a colon and a "
     "backslash, for example C:\\Program Files\\Selenarium 3D",
     "Укажите полный путь к каталогу, начиная с буквы диска, двоеточия и обратной косой "
     "черты, например C:\\Program Files\\Selenarium 3D"},
    {SetupStrFolderBadCharacter, "A folder name cannot contain any of these characters:\n\r< > : \" | ? *",
     "Имя каталога не может содержать ни одного из этих символов:\n\r< > : \" | ? *"},
    {SetupStrFolderBadName,
     "A folder cannot be named . or .., nor with a device name such as CON, NUL, COM1 or "
     "LPT1, and its name cannot end with a dot or a space",
     "Каталог не может называться . или .., именем устройства (CON, NUL, COM1, LPT1 и т. п.), "
     "и его имя не может оканчиваться точкой или пробелом"},
    {SetupStrFolderTooLong,
     "The folder path is too long: it may have at most 298 characters, and one folder name "
     "at most 255",
     "Слишком длинный путь к каталогу: в нём может быть не больше 298 символов, а в имени "
     "одного каталога не больше 255"},
    {SetupStrFolderNotInCodePage,
     "The folder path has characters this Windows cannot keep in the screensaver's "
     "settings; please choose a folder with other characters",
     "В пути к каталогу есть символы, которые эта Windows не может сохранить в настройках "
     "заставки; выберите каталог с другими символами"},
    {SetupStrScreenSaverInUse,
     "Selenarium.scr is in use and cannot be replaced.\n\rClose the screensaver and the "
     "Screen Saver Settings window (its preview runs it), then press Retry.",
     "Файл Selenarium.scr занят, его нельзя заменить.\n\rЗакройте заставку и окно "
     "\"Параметры экранной заставки\" (его просмотр запускает её), затем нажмите \"Повтор\"."},
    {UninstallStrConfirm, "Remove Selenarium 3D and all of its files from this computer?",
     "Удалить Selenarium 3D и все её файлы с этого компьютера?"},
    {UninstallStrCantRemove, "Can't remove file", "Невозможно удалить файл"},
    {UninstallStrDone, "Selenarium 3D has been removed from this computer",
     "Selenarium 3D удалена с этого компьютера"},
    {UninstallStrInterrupted, "Uninstall is interrupted: Selenarium 3D is not completely removed",
     "Удаление прервано: Selenarium 3D удалена не полностью"},
    {UninstallStrNotInstalled, "Selenarium 3D is not installed on this computer",
     "Selenarium 3D не установлена на этом компьютере"},
};

// The installer's table, filled once per process (the language is the strings' current one).
UiStringTable setupStrings;
bool setupStringsLoaded = false;

}  // namespace

void LoadSetupStrings() {
    if (setupStringsLoaded) return;
    setupStringsLoaded = true;
    for (const SetupStringSource& source : kSetupStringSources) {
        SetTableString(&setupStrings, source.id, UiEnglish, source.english);
        SetTableString(&setupStrings, source.id, UiRussian, Cp1251(source.russian).c_str());
    }
}

const char* SetupText(int id) { return TableString(&setupStrings, id, CurrentUiLanguage()); }

const char* SetupTextIn(int id, UiLanguage language) { return TableString(&setupStrings, id, language); }
