// The configuration dialog of Selenarium.scr /c against the real registry and city
// files, driven from outside with messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <math.h>
#include <stdio.h>

#include <map>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "data_files/place_file.h"
#include "dialog/dialog_ids.h"
#include "settings/settings_names.h"
#include "tests/settings/registry_fixture.h"

namespace {

using dialogdrv::ConfigDialog;

// Russian names as the city files hold them (Windows-1251) ...
const char kMoscowRu[] = "\xCC\xEE\xF1\xEA\xE2\xE0";                           // Москва
const char kNovosibirskRu[] = "\xCD\xEE\xE2\xEE\xF1\xE8\xE1\xE8\xF0\xF1\xEA";  // Новосибирск
const char kKievRu[] = "\xCA\xE8\xE5\xE2";                                     // Киев
// ... and as the dialog shows them (read back in UTF-16, compared as UTF-8).
const char kMoscowShown[] = "Москва";
const char kNovosibirskShown[] = "Новосибирск";
// The last line of the add and delete confirmations.
const char kListChangeNote[] = "The list is changed at once, even if you close the settings with \"Cancel\".";

PlaceRecord Place(const std::string& name, float lat, float lon) {
    return PlaceRecord{0, lat, lon, 0.0f, name};
}

class ConfigDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        regfix::Clear();
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        dir_ = std::string(temp) + "selenarium_dialog_" + std::to_string(GetCurrentProcessId()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        CreateDirectoryA(dir_.c_str(), nullptr);
        english_ = dir_ + "\\town_en";
        russian_ = dir_ + "\\town_ru";
        // Sorted box positions: Berlin 0, London 1, Novosibirsk 2, Paris 3.
        WritePlaceFile(english_.c_str(),
                       {Place("Paris", 48.85f, 2.33f), Place("London", 51.5f, -0.12f),
                        Place("Novosibirsk", 55.03f, 82.92f), Place("Berlin", 52.5f, 13.4f)});
        // Three Russian places; their box order follows the system code page.
        WritePlaceFile(russian_.c_str(), {Place(kMoscowRu, 55.77f, 37.67f), Place(kKievRu, 50.45f, 30.5f),
                                          Place(kNovosibirskRu, 55.03f, 82.92f)});
        regfix::SetString(kSettingPlacesEnglish, english_);
        regfix::SetString(kSettingPlacesRussian, russian_);
        regfix::SetBinary<int>(kSettingLanguage, 0);
    }
    void TearDown() override {
        dialog_.Stop();
        DeleteFileA(english_.c_str());
        DeleteFileA(russian_.c_str());
        RemoveDirectoryA(dir_.c_str());
        regfix::Clear();
    }
    static double Stored(const char* name) {
        double v = NAN;
        regfix::GetBinary(name, &v);
        return v;
    }
    static int StoredInt(const char* name) {
        int v = -999;
        regfix::GetBinary(name, &v);
        return v;
    }
    static int StoredByte(const char* name) {
        unsigned char v = 0xEE;
        return regfix::GetBinary(name, &v) ? v : -999;
    }
    static std::vector<uint8_t> FileBytes(const std::string& path) {
        std::vector<uint8_t> bytes;
        FILE* f = fopen(path.c_str(), "rb");
        if (f != nullptr) {
            int c;
            while ((c = fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
            fclose(f);
        }
        return bytes;
    }
    std::vector<PlaceRecord> FileRecords(const std::string& path, int16_t* count) {
        std::vector<uint8_t> bytes = FileBytes(path);
        return ParsePlaceFile(bytes.data(), bytes.size(), count);
    }
    // Everything the user could lose: every setting and both city files, byte for byte.
    struct Everything {
        std::map<std::string, regfix::StoredValue> settings;
        std::vector<uint8_t> english, russian;
        bool operator==(const Everything& o) const {
            return settings == o.settings && english == o.english && russian == o.russian;
        }
    };
    Everything AllStored() const {
        return Everything{regfix::Snapshot(), FileBytes(english_), FileBytes(russian_)};
    }
    // Types a name, presses Add and gives the answer to the confirmation; its text.
    std::string AddTyped(const std::string& name, int answer) {
        dialog_.SetText(IDC_CITY_BOX, name);
        dialog_.Post(IDC_ADD_PLACE);
        HWND box = dialog_.WaitForMessageBox();
        if (box == nullptr) return std::string();
        std::string text = ConfigDialog::MessageText(box);
        dialog_.Answer(box, answer);
        return text;
    }
    bool FocusIsIn(int id) const {
        HWND focus = dialog_.Focus();
        return focus != nullptr && (focus == dialog_.item(id) || IsChild(dialog_.item(id), focus));
    }
    void TypeCoordinates(const char* latDeg, const char* lonDeg) {
        dialog_.SetText(IDC_LAT_DEGREES, latDeg);
        dialog_.SetText(IDC_LAT_MINUTES, "0");
        dialog_.SetText(IDC_LAT_SECONDS, "0");
        dialog_.SetText(IDC_LON_DEGREES, lonDeg);
        dialog_.SetText(IDC_LON_MINUTES, "0");
        dialog_.SetText(IDC_LON_SECONDS, "0");
    }

    std::string dir_, english_, russian_;
    ConfigDialog dialog_;
};

TEST_F(ConfigDialogTest, OpensInEnglishWithTheStoredSwitchesAndTheDefaultCity) {
    regfix::SetBinary<unsigned char>(kSettingShowStar, 0);
    ASSERT_TRUE(dialog_.Start("UTC0"));
    EXPECT_EQ(dialogdrv::CaptionOf(dialog_.dialog()), " Selenarium");
    EXPECT_EQ(dialog_.Label(IDC_ADD_PLACE), "Add place in the list");
    EXPECT_EQ(dialog_.Selection(IDC_LANGUAGE_BOX), 0);
    EXPECT_EQ(SendMessageA(dialog_.item(IDC_SHOW_STARS), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageA(dialog_.item(IDC_SHOW_TEXT), BM_GETCHECK, 0, 0), BST_CHECKED);
    // UTC: London, at box position 1, is applied and stored.
    EXPECT_EQ(dialog_.Count(IDC_CITY_BOX), 4);
    EXPECT_EQ(dialog_.Selection(IDC_CITY_BOX), 1);
    EXPECT_EQ(StoredInt(kSettingCityCurrentEnglish), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(Stored(kSettingLatitude)), 51.5f);
    EXPECT_EQ(dialog_.Text(IDC_LAT_DEGREES), "51");
    EXPECT_EQ(dialog_.Text(IDC_LAT_MINUTES), "30");
    EXPECT_EQ(dialog_.Label(IDC_LON_HEMISPHERE), "Western");
}

TEST_F(ConfigDialogTest, HalfHourZoneGivesNovosibirskInBothLanguages) {
    ASSERT_TRUE(dialog_.Start("IST-5:30"));
    EXPECT_EQ(dialog_.Selection(IDC_CITY_BOX), 2);
    EXPECT_EQ(dialog_.Text(IDC_CITY_BOX), "Novosibirsk");
    dialog_.Stop();
    regfix::SetBinary<int>(kSettingLanguage, 1);
    ASSERT_TRUE(dialog_.Start("IST-5:30"));
    EXPECT_EQ(dialog_.Text(IDC_CITY_BOX), kNovosibirskShown);
    // Positions in the Russian box follow the box's own sorting of the names.
    EXPECT_EQ(StoredInt(kSettingCityCurrentRussian), dialog_.Find(IDC_CITY_BOX, kNovosibirskShown));
}

TEST_F(ConfigDialogTest, ZoneWithoutRussianDefaultUsesTheFirstCity) {
    regfix::SetBinary<int>(kSettingLanguage, 1);
    ASSERT_TRUE(dialog_.Start("MST7"));
    EXPECT_EQ(dialog_.Selection(IDC_CITY_BOX), 0);
    EXPECT_EQ(StoredInt(kSettingCityCurrentRussian), 0);
}

TEST_F(ConfigDialogTest, PickingACityStoresItsPlace) {
    regfix::SetBinary<unsigned char>(kSettingPlaceOther, 1);
    ASSERT_TRUE(dialog_.Start());
    dialog_.Pick(IDC_CITY_BOX, 3);  // Paris
    EXPECT_FLOAT_EQ(static_cast<float>(Stored(kSettingLatitude)), 48.85f);
    EXPECT_FLOAT_EQ(static_cast<float>(Stored(kSettingLongitude)), 2.33f);
    EXPECT_EQ(StoredInt(kSettingCityCurrentEnglish), 3);
    EXPECT_EQ(StoredByte(kSettingPlaceOther), 0);
    EXPECT_EQ(dialog_.Text(IDC_LAT_DEGREES), "48");
    EXPECT_EQ(dialog_.Label(IDC_LAT_HEMISPHERE), "Northern");
    EXPECT_EQ(dialog_.Label(IDC_LON_HEMISPHERE), "Eastern");
}

TEST_F(ConfigDialogTest, TypingACoordinateMarksThePlaceAsOwnAndPickingResetsIt) {
    ASSERT_TRUE(dialog_.Start());
    EXPECT_EQ(StoredByte(kSettingPlaceOther), -999);
    SendMessageA(dialog_.item(IDC_LON_SECONDS), WM_CHAR, '7', 0);
    EXPECT_EQ(StoredByte(kSettingPlaceOther), 1);
    dialog_.Pick(IDC_CITY_BOX, 0);
    EXPECT_EQ(StoredByte(kSettingPlaceOther), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(Stored(kSettingLatitude)), 52.5f);
}

TEST_F(ConfigDialogTest, OwnPlaceOpensWithStoredCoordinatesAndNoCity) {
    regfix::SetBinary<unsigned char>(kSettingPlaceOther, 1);
    regfix::SetBinary<double>(kSettingLatitude, -33.5);
    regfix::SetBinary<double>(kSettingLongitude, 151.25);
    ASSERT_TRUE(dialog_.Start());
    EXPECT_EQ(dialog_.Selection(IDC_CITY_BOX), -1);
    EXPECT_EQ(dialog_.Text(IDC_LAT_DEGREES), "33");
    EXPECT_EQ(dialog_.Text(IDC_LAT_MINUTES), "30");
    EXPECT_EQ(dialog_.Label(IDC_LAT_HEMISPHERE), "Southern");
    EXPECT_EQ(dialog_.Text(IDC_LON_MINUTES), "15");
    EXPECT_EQ(Stored(kSettingLatitude), -33.5);
}

TEST_F(ConfigDialogTest, OutOfRangeCoordinatesAreRefusedLongitudeFirst) {
    const struct {
        const char* lat;
        const char* lon;
        const char* message;
    } cases[] = {
        {"91", "10", "Latitude is out of range [0-90°]"},
        {"91", "181", "Longitude is out of range [0-180°]"},
    };
    regfix::SetBinary<unsigned char>(kSettingPlaceOther, 1);
    regfix::SetBinary<double>(kSettingLatitude, 1.0);
    regfix::SetBinary<double>(kSettingLongitude, 2.0);
    ASSERT_TRUE(dialog_.Start());
    for (const auto& c : cases) {
        TypeCoordinates(c.lat, c.lon);
        dialog_.Post(IDOK);
        HWND box = dialog_.WaitForMessageBox();
        ASSERT_NE(box, nullptr) << c.lat << " " << c.lon;
        EXPECT_EQ(dialogdrv::CaptionOf(box), "Selenarium");
        EXPECT_EQ(ConfigDialog::MessageText(box), c.message);
        dialog_.Answer(box, IDOK);
        EXPECT_EQ(dialog_.MessageBoxWindow(), nullptr) << "a second warning";
        EXPECT_TRUE(IsWindow(dialog_.dialog()));
        EXPECT_EQ(Stored(kSettingLatitude), 1.0);
        EXPECT_EQ(Stored(kSettingLongitude), 2.0);
    }
}

TEST_F(ConfigDialogTest, ZeroLatitudeIsSouthernAndStaysSoWhenToggled) {
    regfix::SetBinary<unsigned char>(kSettingPlaceOther, 1);
    regfix::SetBinary<double>(kSettingLatitude, 0.0);
    regfix::SetBinary<double>(kSettingLongitude, 30.0);
    ASSERT_TRUE(dialog_.Start());
    EXPECT_EQ(dialog_.Label(IDC_LAT_HEMISPHERE), "Southern");
    dialog_.Send(IDC_LAT_HEMISPHERE);
    EXPECT_EQ(dialog_.Label(IDC_LAT_HEMISPHERE), "Southern");
    EXPECT_EQ(StoredByte(kSettingPlaceOther), 1);
    dialog_.SetText(IDC_LAT_DEGREES, "10");
    dialog_.Post(IDOK);
    EXPECT_EQ(dialog_.WaitForExit(), 1);
    EXPECT_EQ(Stored(kSettingLatitude), -10.0);
    EXPECT_EQ(Stored(kSettingLongitude), 30.0);
}

TEST_F(ConfigDialogTest, RefusedInputSaysWhatToPutRightAndStoresNothing) {
    const std::string overlong(320, 'x');
    const struct {
        const char* what;
        int language;
        int field;  // typed into
        std::string text;
        int command;  // then pressed
        const char* caption;
        const char* message;
        int focus;  // where the focus goes
    } cases[] = {
        {"letters", 0, IDC_LAT_DEGREES, "abc", IDOK, "Selenarium",
         "Latitude, degrees: type a whole number from 0 to 90.", IDC_LAT_DEGREES},
        {"letters in Russian", 1, IDC_LAT_DEGREES, "abc", IDOK, "Selenarium",
         "Широта, градусы: введите целое число от 0 до 90.", IDC_LAT_DEGREES},
        {"91 deg", 0, IDC_LAT_DEGREES, "91", IDOK, "Selenarium", "Latitude is out of range [0-90°]",
         IDC_LAT_DEGREES},
        {"60 minutes", 0, IDC_LON_MINUTES, "60", IDOK, "Selenarium",
         "Longitude, minutes: type a whole number from 0 to 59.", IDC_LON_MINUTES},
        {"a fraction of a second, on add", 0, IDC_LON_SECONDS, "1.5", IDC_ADD_PLACE, "Selenarium",
         "Longitude, seconds: type a whole number from 0 to 59.", IDC_LON_SECONDS},
        {"empty name", 0, IDC_CITY_BOX, "", IDC_ADD_PLACE, "Addition to the list",
         "Type the name of the new place into the field above the list of the cities.", IDC_CITY_BOX},
        {"blank name", 1, IDC_CITY_BOX, "   ", IDC_ADD_PLACE, "Добавление в список",
         "Введите название нового места в поле над списком городов.", IDC_CITY_BOX},
        {"overlong name", 0, IDC_CITY_BOX, overlong, IDC_ADD_PLACE, "Addition to the list",
         "The name is too long: it may have at most 200 characters.", IDC_CITY_BOX},
    };
    for (const auto& c : cases) {
        regfix::SetBinary<int>(kSettingLanguage, c.language);
        ASSERT_TRUE(dialog_.Start()) << c.what;
        if (c.field != IDC_CITY_BOX) dialog_.SetText(IDC_CITY_BOX, "New place");
        dialog_.SetText(c.field, c.text);
        Everything before = AllStored();
        dialog_.Post(c.command);
        HWND box = dialog_.WaitForMessageBox();
        ASSERT_NE(box, nullptr) << c.what;
        EXPECT_EQ(dialogdrv::CaptionOf(box), c.caption) << c.what;
        EXPECT_EQ(ConfigDialog::MessageText(box), c.message) << c.what;
        dialog_.Answer(box, IDOK);
        EXPECT_EQ(dialog_.MessageBoxWindow(), nullptr) << c.what << ": a second message";
        EXPECT_TRUE(FocusIsIn(c.focus)) << c.what;
        EXPECT_TRUE(AllStored() == before) << c.what << ": something was stored";
        EXPECT_EQ(dialog_.Text(c.field), c.text) << c.what << ": the field was changed";
        dialog_.Stop();
    }
}

TEST_F(ConfigDialogTest, LongNamesAreShortenedInTheMessages) {
    std::string name(150, 'y');
    WritePlaceFile(english_.c_str(), {Place(name, 1.0f, 2.0f)});
    ASSERT_TRUE(dialog_.Start());
    dialog_.SetText(IDC_CITY_BOX, name);
    dialog_.Post(IDC_DELETE_PLACE);
    HWND box = dialog_.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    std::string shown = std::string(kPlaceNameShownMaxChars - 1, 'y') + "…";
    EXPECT_EQ(ConfigDialog::MessageText(box),
              "Are you sure, that you want to delete the location - " + shown + "\n\r\n\r" + kListChangeNote);
    // The whole message box stays on the screen.
    RECT r;
    GetWindowRect(box, &r);
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.right, GetSystemMetrics(SM_CXSCREEN));
    dialog_.Answer(box, IDNO);
}

// The ways to close without OK: the Cancel button, Escape and the close box.
TEST_F(ConfigDialogTest, CancelPutsBackEverySettingButKeepsTheListChanges) {
    const char* ways[] = {"Cancel button", "Escape", "close box"};
    for (const char* way : ways) {
        regfix::SetBinary<unsigned char>(kSettingShowStar, 0);
        regfix::Delete(kSettingShowText);
        regfix::Delete(kSettingSkyView);
        regfix::SetBinary<unsigned char>(kSettingPlaceOther, 1);
        regfix::SetBinary<double>(kSettingLatitude, -33.5);
        regfix::SetBinary<double>(kSettingLongitude, 151.25);
        regfix::SetBinary<int>(kSettingCityCurrentEnglish, 3);
        regfix::Delete(kSettingCityCurrentRussian);
        regfix::SetBinary<int>(kSettingLanguage, 0);
        WritePlaceFile(russian_.c_str(), {Place(kMoscowRu, 55.77f, 37.67f), Place(kKievRu, 50.45f, 30.5f)});
        std::map<std::string, regfix::StoredValue> before = regfix::Snapshot();
        ASSERT_TRUE(dialog_.Start("MSK-3")) << way;

        SendMessageA(dialog_.item(IDC_SHOW_STARS), BM_CLICK, 0, 0);
        SendMessageA(dialog_.item(IDC_SHOW_TEXT), BM_CLICK, 0, 0);
        SendMessageA(dialog_.item(IDC_SKY_VIEW), BM_CLICK, 0, 0);
        dialog_.Pick(IDC_CITY_BOX, 0);  // Berlin
        dialog_.Send(IDC_LAT_HEMISPHERE);
        dialog_.Pick(IDC_LANGUAGE_BOX, 1);
        TypeCoordinates("10", "20");
        EXPECT_NE(AddTyped("Дом", IDYES).find("кнопкой «Отмена»"), std::string::npos) << way;
        ASSERT_NE(regfix::Snapshot(), before) << way << ": nothing was changed to put back";

        if (std::string(way) == "Cancel button") {
            dialog_.Post(IDCANCEL);
        } else if (std::string(way) == "Escape") {
            dialog_.PressKey(VK_ESCAPE);
        } else {
            PostMessageW(dialog_.dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        EXPECT_EQ(dialog_.WaitForExit(), 2) << way;
        std::map<std::string, regfix::StoredValue> after = regfix::Snapshot();
        EXPECT_TRUE(after == before) << way;
        EXPECT_EQ(after.count(kSettingShowText), 0u) << way << ": a missing value comes back missing";
        EXPECT_EQ(after.count(kSettingSkyView), 0u) << way;
        int16_t count = 0;
        std::vector<PlaceRecord> records = FileRecords(russian_, &count);
        ASSERT_EQ(records.size(), 3u) << way << ": the added place stays";
        EXPECT_EQ(records[2].name, "\xC4\xEE\xEC");  // Дом
        dialog_.Stop();
    }
}

TEST_F(ConfigDialogTest, CancelAfterADeletionKeepsTheOpeningCityCurrent) {
    regfix::SetBinary<int>(kSettingCityCurrentEnglish, 3);  // Paris
    regfix::SetBinary<unsigned char>(kSettingPlaceOther, 0);
    regfix::SetBinary<double>(kSettingLatitude, static_cast<double>(48.85f));
    regfix::SetBinary<double>(kSettingLongitude, static_cast<double>(2.33f));
    ASSERT_TRUE(dialog_.Start());
    ASSERT_EQ(dialog_.Text(IDC_CITY_BOX), "Paris");
    dialog_.Pick(IDC_CITY_BOX, 0);  // Berlin, then away with it
    dialog_.Post(IDC_DELETE_PLACE);
    HWND box = dialog_.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    dialog_.Answer(box, IDYES);
    dialog_.Post(IDCANCEL);
    EXPECT_EQ(dialog_.WaitForExit(), 2);
    EXPECT_EQ(StoredInt(kSettingCityCurrentEnglish), 2);  // Paris has moved up one place
    EXPECT_FLOAT_EQ(static_cast<float>(Stored(kSettingLatitude)), 48.85f);
    dialog_.Stop();
    ASSERT_TRUE(dialog_.Start());
    EXPECT_EQ(dialog_.Text(IDC_CITY_BOX), "Paris");
    EXPECT_EQ(dialog_.Count(IDC_CITY_BOX), 3);
}

TEST_F(ConfigDialogTest, SkyViewSwitchReadsAnyValueSoundlyAndStoresFourBytes) {
    const struct {
        const char* what;
        std::vector<unsigned char> stored;  // empty: missing
        UINT check;
    } cases[] = {
        {"missing", {}, BST_CHECKED},
        {"classic", {0, 0, 0, 0}, BST_UNCHECKED},
        {"as in the sky", {1, 0, 0, 0}, BST_CHECKED},
        {"a stray 7", {7, 0, 0, 0}, BST_CHECKED},
        {"a stray -1", {0xFF, 0xFF, 0xFF, 0xFF}, BST_CHECKED},
        {"too long", {0, 0, 0, 0, 0, 0, 0, 0}, BST_CHECKED},
    };
    for (const auto& c : cases) {
        regfix::Delete(kSettingSkyView);
        if (!c.stored.empty())
            regfix::Set(kSettingSkyView, REG_BINARY, c.stored.data(), static_cast<DWORD>(c.stored.size()));
        ASSERT_TRUE(dialog_.Start()) << c.what;
        EXPECT_EQ(dialog_.Label(IDC_SKY_VIEW), "Moon as in the sky");
        EXPECT_EQ(SendMessageA(dialog_.item(IDC_SKY_VIEW), BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.check))
            << c.what;
        std::vector<unsigned char> data;
        EXPECT_EQ(regfix::Get(kSettingSkyView, &data), !c.stored.empty()) << c.what << ": only read";
        dialog_.Stop();
    }
    regfix::Delete(kSettingSkyView);
    ASSERT_TRUE(dialog_.Start());
    SendMessageA(dialog_.item(IDC_SKY_VIEW), BM_CLICK, 0, 0);
    EXPECT_EQ(StoredInt(kSettingSkyView), 0);
    SendMessageA(dialog_.item(IDC_SKY_VIEW), BM_CLICK, 0, 0);
    EXPECT_EQ(StoredInt(kSettingSkyView), 1);
    dialog_.Pick(IDC_LANGUAGE_BOX, 1);
    EXPECT_EQ(dialog_.Label(IDC_SKY_VIEW), "Луна как на небе");
}

TEST_F(ConfigDialogTest, ATypedCityIsChosenByEnterOrByLeavingTheBox) {
    regfix::SetBinary<unsigned char>(kSettingPlaceOther, 0);
    ASSERT_TRUE(dialog_.Start());  // London
    regfix::Delete(kSettingPlaceOther);
    dialog_.FocusOn(IDC_CITY_BOX);
    dialog_.SetText(IDC_CITY_BOX, "paris");
    dialog_.PressKey(VK_RETURN);
    // The place-other flag is the last thing the choice writes.
    EXPECT_TRUE(dialogdrv::WaitUntil([&] { return StoredByte(kSettingPlaceOther) == 0; }));
    EXPECT_EQ(StoredInt(kSettingCityCurrentEnglish), 3);
    EXPECT_FLOAT_EQ(static_cast<float>(Stored(kSettingLatitude)), 48.85f);
    EXPECT_EQ(dialog_.Text(IDC_CITY_BOX), "Paris");
    EXPECT_EQ(dialog_.Selection(IDC_CITY_BOX), 3);
    EXPECT_TRUE(IsWindow(dialog_.dialog())) << "the first Enter chooses the city, it does not close";
    dialog_.PressKey(VK_RETURN);
    EXPECT_EQ(dialog_.WaitForExit(), 1);
    dialog_.Stop();

    regfix::SetBinary<unsigned char>(kSettingPlaceOther, 1);
    ASSERT_TRUE(dialog_.Start());
    dialog_.FocusOn(IDC_CITY_BOX);
    dialog_.SetText(IDC_CITY_BOX, "Berlin");
    dialog_.FocusOn(IDC_LAT_DEGREES);
    EXPECT_TRUE(dialogdrv::WaitUntil([&] { return StoredByte(kSettingPlaceOther) == 0; }));
    EXPECT_FLOAT_EQ(static_cast<float>(Stored(kSettingLatitude)), 52.5f);
    EXPECT_EQ(StoredInt(kSettingCityCurrentEnglish), 0);
    EXPECT_EQ(dialog_.Text(IDC_LAT_DEGREES), "52");
}

TEST_F(ConfigDialogTest, KeyboardTabOrderAccessKeysAndTheDefaultButton) {
    const int order[] = {IDC_SHOW_STARS,
                         IDC_SHOW_TEXT,
                         IDC_SKY_VIEW,
                         IDC_LAT_DEGREES,
                         IDC_LAT_MINUTES,
                         IDC_LAT_SECONDS,
                         IDC_LAT_HEMISPHERE,
                         IDC_LON_DEGREES,
                         IDC_LON_MINUTES,
                         IDC_LON_SECONDS,
                         IDC_LON_HEMISPHERE,
                         IDC_ADD_PLACE,
                         IDC_DELETE_PLACE,
                         IDC_LANGUAGE_BOX,
                         IDC_CITY_BOX,
                         IDC_ABOUT,
                         IDOK,
                         IDCANCEL};
    const struct {
        int language;
        wchar_t key;
        int focus;
    } keys[] = {
        {0, L'l', IDC_LAT_DEGREES},
        {0, L'n', IDC_LON_DEGREES},
        {0, L'p', IDC_LAT_DEGREES},
        {0, L'g', IDC_LANGUAGE_BOX},
        {0, L'c', IDC_CITY_BOX},
        // Wine folds only Latin letters when it matches a key, so Cyrillic ones are sent
        // in the case the label has (Windows takes either).
        {1, L'Ш', IDC_LAT_DEGREES},
        {1, L'Д', IDC_LON_DEGREES},
        {1, L'М', IDC_LAT_DEGREES},
        {1, L'Я', IDC_LANGUAGE_BOX},
        {1, L'г', IDC_CITY_BOX},
    };
    for (int language : {0, 1}) {
        regfix::SetBinary<int>(kSettingLanguage, language);
        ASSERT_TRUE(dialog_.Start());
        EXPECT_EQ(dialog_.Focus(), dialog_.item(IDC_SHOW_STARS)) << "the first control has the focus";
        HWND at = GetNextDlgTabItem(dialog_.dialog(), nullptr, FALSE);
        for (int id : order) {
            EXPECT_EQ(GetDlgCtrlID(at), id);
            at = GetNextDlgTabItem(dialog_.dialog(), at, FALSE);
        }
        EXPECT_EQ(at, dialog_.item(IDC_SHOW_STARS)) << "and round again";
        EXPECT_EQ(GetWindowLongW(dialog_.item(IDOK), GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
        for (const auto& k : keys) {
            if (k.language != language) continue;
            dialog_.FocusOn(IDC_SHOW_STARS);
            dialog_.PressAccessKey(k.key);
            EXPECT_TRUE(dialogdrv::WaitUntil([&] { return FocusIsIn(k.focus); }, 5000))
                << "Alt+" << dialogdrv::Utf8(std::wstring(1, k.key).c_str());
        }
        dialog_.Stop();
    }
}

// Without a parent on the primary screen's work area; with one on the work area of the
// parent's screen (the test's own window, put off the centre).
TEST_F(ConfigDialogTest, OpensCentredOnTheScreen) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SelenariumTestParent";
    RegisterClassW(&wc);
    HWND parent = CreateWindowExW(0, wc.lpszClassName, L"parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 650, 450,
                                  300, 200, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(parent, nullptr);
    // No switch: no parent. "/c": the foreground window is the parent.
    const std::string modes[] = {"", "/c"};
    for (const std::string& mode : modes) {
        SetForegroundWindow(parent);
        ASSERT_TRUE(dialog_.Start("UTC0", mode)) << mode;
        RECT work, r;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        GetWindowRect(dialog_.dialog(), &r);
        EXPECT_NEAR((r.left + r.right) / 2.0, (work.left + work.right) / 2.0, 1.0) << mode;
        EXPECT_NEAR((r.top + r.bottom) / 2.0, (work.top + work.bottom) / 2.0, 1.0) << mode;
        EXPECT_EQ(GetWindow(dialog_.dialog(), GW_OWNER), mode.empty() ? nullptr : parent) << mode;
        dialog_.Post(IDCANCEL);
        EXPECT_EQ(dialog_.WaitForExit(), 2) << mode;
        dialog_.Stop();
    }
    DestroyWindow(parent);
}

TEST_F(ConfigDialogTest, ACityFileInALongFolderIsReadAndWritten) {
    // A folder path of some 300 characters, made of nested folders.
    std::string folder = dir_;
    std::vector<std::string> made;
    while (folder.size() < 300) {
        folder += "\\" + std::string(40, 'f');
        std::wstring wide = L"\\\\?\\" + dialogdrv::Wide(folder);
        CreateDirectoryW(wide.c_str(), nullptr);
        made.push_back(folder);
    }
    std::string path = folder + "\\town_en";
    ASSERT_TRUE(
        WritePlaceFile(path.c_str(), {Place("Lima", -12.05f, -77.05f), Place("Quito", -0.22f, -78.5f)}));
    regfix::SetString(kSettingPlacesEnglish, path);
    ASSERT_TRUE(dialog_.Start());
    EXPECT_EQ(dialog_.Count(IDC_CITY_BOX), 2);
    EXPECT_NE(AddTyped("Home", IDYES), "");
    int16_t count = 0;
    EXPECT_EQ(FileRecords(path, &count).size(), 3u);
    dialog_.Stop();
    DeleteFileA(path.c_str());
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        RemoveDirectoryW((L"\\\\?\\" + dialogdrv::Wide(*it)).c_str());
}

TEST_F(ConfigDialogTest, SwitchesAreStoredWhenToggled) {
    ASSERT_TRUE(dialog_.Start());
    SendMessageA(dialog_.item(IDC_SHOW_TEXT), BM_CLICK, 0, 0);
    EXPECT_EQ(StoredByte(kSettingShowText), 0);
    SendMessageA(dialog_.item(IDC_SHOW_TEXT), BM_CLICK, 0, 0);
    EXPECT_EQ(StoredByte(kSettingShowText), 1);
}

TEST_F(ConfigDialogTest, AddingAnExistingNameInOtherLetterCaseIsRefused) {
    ASSERT_TRUE(dialog_.Start());
    dialog_.SetText(IDC_CITY_BOX, "paris");
    dialog_.Post(IDC_ADD_PLACE);
    HWND box = dialog_.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(dialogdrv::CaptionOf(box), "Addition to the list");
    EXPECT_EQ(ConfigDialog::MessageText(box),
              "The name: paris already is in the list,\n\r the location will not be added!");
    dialog_.Answer(box, IDOK);
    int16_t count = 0;
    EXPECT_EQ(FileRecords(english_, &count).size(), 4u);
    EXPECT_EQ(dialog_.Count(IDC_CITY_BOX), 4);
}

TEST_F(ConfigDialogTest, AddingToAMissingFileCreatesItWithOnePlace) {
    std::string fresh = dir_ + "\\town_new";
    regfix::SetString(kSettingPlacesEnglish, fresh);
    ASSERT_TRUE(dialog_.Start());
    EXPECT_EQ(dialog_.Count(IDC_CITY_BOX), 0);
    dialog_.SetText(IDC_CITY_BOX, "Home");
    TypeCoordinates("10", "20");
    dialog_.Post(IDC_ADD_PLACE);
    HWND box = dialog_.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ConfigDialog::MessageText(box),
              "In the list the new location will be added:\n\rName: Home\n\r"
              "Latitude: 10°0'0\" N  Longitude: 20°0'0\" E \n\r\n\r" +
                  std::string(kListChangeNote));
    dialog_.Answer(box, IDYES);
    int16_t count = 0;
    std::vector<PlaceRecord> records = FileRecords(fresh, &count);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "Home");
    EXPECT_EQ(records[0].latitude, 10.0f);
    EXPECT_EQ(records[0].longitude, 20.0f);
    EXPECT_EQ(dialog_.Selection(IDC_CITY_BOX), 0);
    EXPECT_EQ(StoredInt(kSettingCityCurrentEnglish), 0);
    DeleteFileA(fresh.c_str());
}

TEST_F(ConfigDialogTest, AddingIsRefusedWhenItCannotBeStored) {
    const struct {
        const char* what;
        int places;            // records in the list file
        bool unwritablePath;   // the path names a folder that does not exist
        const char* latitude;  // typed degrees
        const char* caption;
        const char* message;
    } cases[] = {
        {"full list", kPlaceCapacity, false, "10", "Addition to the list",
         "It is impossible to add the new location!\n\rAt first delete from the list unused cities, then try "
         "again."},
        {"file cannot be created", 0, true, "10", "Observer place",
         // The English text begins with a Cyrillic Es, shown as such on any system.
         "\u0421an not create file! the City will not be added!"},
        {"latitude beyond the pole", 1, false, "95", "Selenarium", "Latitude is out of range [0-90°]"},
    };
    for (const auto& c : cases) {
        std::vector<PlaceRecord> records;
        for (int i = 0; i < c.places; ++i) records.push_back(Place("P" + std::to_string(i), 1.0f, 1.0f));
        WritePlaceFile(english_.c_str(), records);
        regfix::SetString(kSettingPlacesEnglish, c.unwritablePath ? dir_ + "\\missing\\town_en" : english_);
        ASSERT_TRUE(dialog_.Start()) << c.what;
        dialog_.SetText(IDC_CITY_BOX, "New place");
        TypeCoordinates(c.latitude, "20");
        dialog_.Post(IDC_ADD_PLACE);
        HWND box = dialog_.WaitForMessageBox();
        if (box != nullptr && c.unwritablePath) {  // first the confirmation
            dialog_.Answer(box, IDYES);
            box = dialog_.WaitForMessageBox();
        }
        ASSERT_NE(box, nullptr) << c.what;
        EXPECT_EQ(dialogdrv::CaptionOf(box), c.caption) << c.what;
        EXPECT_EQ(ConfigDialog::MessageText(box), c.message) << c.what;
        dialog_.Answer(box, IDOK);
        EXPECT_EQ(dialog_.MessageBoxWindow(), nullptr) << c.what;
        int16_t count = 0;
        EXPECT_EQ(FileRecords(english_, &count).size(), static_cast<size_t>(c.places)) << c.what;
        dialog_.Stop();
    }
}

TEST_F(ConfigDialogTest, AnsweringNoAddsNothing) {
    ASSERT_TRUE(dialog_.Start());
    EXPECT_NE(AddTyped("Rome", IDNO), "");
    int16_t count = 0;
    EXPECT_EQ(FileRecords(english_, &count).size(), 4u);
    EXPECT_EQ(dialog_.Find(IDC_CITY_BOX, "Rome"), CB_ERR);
}

TEST_F(ConfigDialogTest, DeletingTheFirstItemSelectsPositionZero) {
    ASSERT_TRUE(dialog_.Start());
    dialog_.Pick(IDC_CITY_BOX, 0);  // Berlin
    dialog_.Post(IDC_DELETE_PLACE);
    HWND box = dialog_.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(dialogdrv::CaptionOf(box), "Deleting from the list");
    EXPECT_EQ(
        ConfigDialog::MessageText(box),
        "Are you sure, that you want to delete the location - Berlin\n\r\n\r" + std::string(kListChangeNote));
    dialog_.Answer(box, IDYES);
    EXPECT_EQ(dialog_.Count(IDC_CITY_BOX), 3);
    EXPECT_EQ(dialog_.Selection(IDC_CITY_BOX), 0);
    EXPECT_EQ(dialog_.Text(IDC_CITY_BOX), "London");
    EXPECT_EQ(StoredInt(kSettingCityCurrentEnglish), 0);
    int16_t count = 0;
    std::vector<PlaceRecord> records = FileRecords(english_, &count);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].name, "Paris");
    EXPECT_EQ(records[1].name, "London");
    EXPECT_EQ(records[2].name, "Novosibirsk");
}

TEST_F(ConfigDialogTest, DeletingANameNotInTheListWarns) {
    ASSERT_TRUE(dialog_.Start());
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"Atlantis", "The Name 'Atlantis' is absent in the list!"},
        {"", "The city is not selected from the list!"},
    };
    for (const auto& c : cases) {
        dialog_.SetText(IDC_CITY_BOX, c.typed);
        dialog_.Post(IDC_DELETE_PLACE);
        HWND box = dialog_.WaitForMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(ConfigDialog::MessageText(box), c.message);
        dialog_.Answer(box, IDOK);
    }
    EXPECT_EQ(dialog_.Count(IDC_CITY_BOX), 4);
}

TEST_F(ConfigDialogTest, LanguageSwitchLoadsTheOtherListAndItsCurrentCity) {
    ASSERT_TRUE(dialog_.Start());
    dialog_.Pick(IDC_LANGUAGE_BOX, 1);
    EXPECT_EQ(StoredInt(kSettingLanguage), 1);
    EXPECT_EQ(dialog_.Label(IDC_ABOUT), "О программе");
    EXPECT_EQ(dialog_.Count(IDC_CITY_BOX), 3);
    int moscow = dialog_.Find(IDC_CITY_BOX, kMoscowShown);
    ASSERT_GE(moscow, 0);
    dialog_.Pick(IDC_CITY_BOX, moscow);
    dialog_.Pick(IDC_LANGUAGE_BOX, 0);
    EXPECT_EQ(dialog_.Count(IDC_CITY_BOX), 4);
    dialog_.Pick(IDC_LANGUAGE_BOX, 1);
    EXPECT_EQ(dialog_.Text(IDC_CITY_BOX), kMoscowShown);
    EXPECT_EQ(StoredInt(kSettingCityCurrentRussian), moscow);
    EXPECT_FLOAT_EQ(static_cast<float>(Stored(kSettingLatitude)), 55.77f);
    EXPECT_EQ(dialog_.Label(IDC_LAT_HEMISPHERE), "Северная");
}

TEST_F(ConfigDialogTest, LanguageSwitchAppliesTheDefaultCityAndBackTheChosenOne) {
    ASSERT_TRUE(dialog_.Start("IST-5:30"));
    dialog_.Pick(IDC_CITY_BOX, 3);  // Paris
    dialog_.Pick(IDC_LANGUAGE_BOX, 1);
    EXPECT_EQ(dialog_.Text(IDC_CITY_BOX), kNovosibirskShown);  // no Russian city chosen yet
    EXPECT_EQ(StoredInt(kSettingCityCurrentRussian), dialog_.Find(IDC_CITY_BOX, kNovosibirskShown));
    dialog_.Pick(IDC_LANGUAGE_BOX, 0);
    EXPECT_EQ(dialog_.Text(IDC_CITY_BOX), "Paris");
    EXPECT_FLOAT_EQ(static_cast<float>(Stored(kSettingLatitude)), 48.85f);
    EXPECT_EQ(StoredInt(kSettingLanguage), 0);
}

TEST_F(ConfigDialogTest, LanguageSwitchKeepsOwnCoordinates) {
    regfix::SetBinary<unsigned char>(kSettingPlaceOther, 1);
    regfix::SetBinary<double>(kSettingLatitude, 10.25);
    ASSERT_TRUE(dialog_.Start());
    dialog_.Pick(IDC_LANGUAGE_BOX, 1);
    EXPECT_EQ(dialog_.Selection(IDC_CITY_BOX), -1);
    EXPECT_EQ(Stored(kSettingLatitude), 10.25);
    EXPECT_EQ(dialog_.Text(IDC_LAT_MINUTES), "15");
}

TEST_F(ConfigDialogTest, UnknownLanguageValueKeepsRussianWithNoSelection) {
    regfix::SetBinary<int>(kSettingLanguage, 7);
    ASSERT_TRUE(dialog_.Start());
    EXPECT_EQ(dialog_.Selection(IDC_LANGUAGE_BOX), -1);
    EXPECT_EQ(dialog_.Label(IDC_LANGUAGE_LABEL), "Язык");
    EXPECT_EQ(dialog_.Count(IDC_CITY_BOX), 3);  // the Russian list
    EXPECT_EQ(StoredInt(kSettingLanguage), 7);
}

TEST_F(ConfigDialogTest, MissingLanguageIsEnglishAndWrittenBack) {
    regfix::DeleteTree(HKEY_CURRENT_USER, regfix::kSettingKey);
    regfix::SetString(kSettingPlacesEnglish, english_);
    ASSERT_TRUE(dialog_.Start());
    EXPECT_EQ(dialog_.Selection(IDC_LANGUAGE_BOX), 0);
    EXPECT_EQ(StoredInt(kSettingLanguage), 0);
}

// Every value the dialog writes, each unreadable in its own way.
void WriteUnreadableDialogValues() {
    const double nan = NAN;
    const double infinity = INFINITY;
    const unsigned char fiveBytes[5] = {1, 0, 0, 0, 0};
    const unsigned char eightBytes[8] = {0};
    const DWORD zero = 0;
    regfix::Set(kSettingLanguage, REG_SZ, "1", 2);
    regfix::Set(kSettingShowStar, REG_DWORD, &zero, 4);
    regfix::Set(kSettingShowText, REG_BINARY, nullptr, 0);
    regfix::Set(kSettingSkyView, REG_BINARY, eightBytes, 8);
    regfix::Set(kSettingLatitude, REG_BINARY, &nan, 8);
    regfix::Set(kSettingLongitude, REG_BINARY, &infinity, 8);
    regfix::Set(kSettingPlaceOther, REG_SZ, "", 1);
    regfix::Set(kSettingCityCurrentEnglish, REG_BINARY, fiveBytes, 5);
    regfix::Set(kSettingCityCurrentRussian, REG_SZ, "2", 2);
}

TEST_F(ConfigDialogTest, UnreadableValuesStayUntilTheUserChangesThem) {
    WriteUnreadableDialogValues();
    const std::map<std::string, regfix::StoredValue> written = regfix::Snapshot();
    ASSERT_TRUE(dialog_.Start("UTC0"));
    // The defaults: English, every switch on, London for the zone (its place shown, not stored).
    EXPECT_EQ(dialog_.Selection(IDC_LANGUAGE_BOX), 0);
    EXPECT_EQ(SendMessageA(dialog_.item(IDC_SHOW_STARS), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(dialog_.item(IDC_SHOW_TEXT), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(dialog_.item(IDC_SKY_VIEW), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(dialog_.Text(IDC_CITY_BOX), "London");
    EXPECT_EQ(dialog_.Text(IDC_LAT_DEGREES), "51");
    EXPECT_TRUE(regfix::Snapshot() == written) << "opening wrote over an unreadable value";
    dialog_.Post(IDOK);
    EXPECT_EQ(dialog_.WaitForExit(), 1);
    EXPECT_TRUE(regfix::Snapshot() == written) << "OK wrote over an unreadable value";
    dialog_.Stop();

    // What the user changes is stored; what follows from it alone is not.
    ASSERT_TRUE(dialog_.Start("UTC0"));
    SendMessageA(dialog_.item(IDC_SHOW_STARS), BM_CLICK, 0, 0);
    SendMessageA(dialog_.item(IDC_SHOW_TEXT), BM_CLICK, 0, 0);
    SendMessageA(dialog_.item(IDC_SKY_VIEW), BM_CLICK, 0, 0);
    EXPECT_EQ(StoredByte(kSettingShowStar), 0);
    EXPECT_EQ(StoredByte(kSettingShowText), 0);
    EXPECT_EQ(StoredInt(kSettingSkyView), 0);
    dialog_.Pick(IDC_LANGUAGE_BOX, 1);
    EXPECT_EQ(StoredInt(kSettingLanguage), 1);
    // The Russian list's default city is shown; neither it nor its place is stored.
    EXPECT_EQ(dialog_.Count(IDC_CITY_BOX), 3);
    std::map<std::string, regfix::StoredValue> now = regfix::Snapshot();
    for (const char* name : {kSettingLatitude, kSettingLongitude, kSettingPlaceOther,
                             kSettingCityCurrentRussian, kSettingCityCurrentEnglish})
        EXPECT_TRUE(now[name] == written.at(name)) << name << " written by a language change";
    int kiev = dialog_.Find(IDC_CITY_BOX, "Киев");
    ASSERT_GE(kiev, 0);
    dialog_.Pick(IDC_CITY_BOX, kiev);
    EXPECT_EQ(StoredInt(kSettingCityCurrentRussian), kiev);
    EXPECT_FLOAT_EQ(static_cast<float>(Stored(kSettingLatitude)), 50.45f);
    EXPECT_FLOAT_EQ(static_cast<float>(Stored(kSettingLongitude)), 30.5f);
    EXPECT_EQ(StoredByte(kSettingPlaceOther), 0);
    // Cancel puts back every value as it was, unreadable ones included.
    dialog_.Post(IDCANCEL);
    EXPECT_EQ(dialog_.WaitForExit(), 2);
    EXPECT_TRUE(regfix::Snapshot() == written);
    dialog_.Stop();

    // OK after the choice keeps it; the English city, never chosen, stays as it was.
    ASSERT_TRUE(dialog_.Start("UTC0"));
    dialog_.Pick(IDC_CITY_BOX, 3);  // Paris
    dialog_.Post(IDOK);
    EXPECT_EQ(dialog_.WaitForExit(), 1);
    EXPECT_EQ(StoredInt(kSettingCityCurrentEnglish), 3);
    EXPECT_FLOAT_EQ(static_cast<float>(Stored(kSettingLatitude)), 48.85f);
    EXPECT_TRUE(regfix::Snapshot()[kSettingCityCurrentRussian] == written.at(kSettingCityCurrentRussian));
    EXPECT_TRUE(regfix::Snapshot()[kSettingShowStar] == written.at(kSettingShowStar));
}

TEST_F(ConfigDialogTest, AnUnreadableCoordinateIsReplacedOnlyByTheUsersOwn) {
    const struct {
        const char* what;
        int control;      // typed into, or pressed
        const char* key;  // the coordinate that changes
    } cases[] = {
        {"latitude typed", IDC_LAT_DEGREES, kSettingLatitude},
        {"longitude's hemisphere pressed", IDC_LON_HEMISPHERE, kSettingLongitude},
    };
    for (const auto& c : cases) {
        WriteUnreadableDialogValues();
        regfix::SetBinary<unsigned char>(kSettingPlaceOther, 1);
        const std::map<std::string, regfix::StoredValue> written = regfix::Snapshot();
        ASSERT_TRUE(dialog_.Start()) << c.what;
        // The dialog's own default place: 55 08' N, 60 08' E.
        EXPECT_EQ(dialog_.Text(IDC_LAT_DEGREES), "55") << c.what;
        EXPECT_EQ(dialog_.Text(IDC_LON_DEGREES), "60") << c.what;
        if (c.control == IDC_LAT_DEGREES) {
            SendMessageA(dialog_.item(IDC_LAT_DEGREES), EM_SETSEL, 0, -1);
            SendMessageA(dialog_.item(IDC_LAT_DEGREES), WM_CHAR, '1', 0);
        } else {
            dialog_.Send(c.control);
        }
        dialog_.Post(IDOK);
        EXPECT_EQ(dialog_.WaitForExit(), 1) << c.what;
        std::map<std::string, regfix::StoredValue> now = regfix::Snapshot();
        for (const char* name : {kSettingLatitude, kSettingLongitude}) {
            if (std::string(name) == c.key) {
                EXPECT_FALSE(now[name] == written.at(name)) << c.what << ": " << name << " stored";
            } else {
                EXPECT_TRUE(now[name] == written.at(name)) << c.what << ": " << name << " kept";
            }
        }
        if (c.control == IDC_LAT_DEGREES) {
            EXPECT_DOUBLE_EQ(Stored(kSettingLatitude), 1.0 + 8.0 / 60.0);
        } else {
            EXPECT_DOUBLE_EQ(Stored(kSettingLongitude), -kDialogDefaultLongitude);
        }
        dialog_.Stop();
    }
}

TEST_F(ConfigDialogTest, AboutBoxShowsTheMakerAndCloses) {
    ASSERT_TRUE(dialog_.Start());
    dialog_.Post(IDC_ABOUT);
    HWND box = dialog_.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(dialogdrv::CaptionOf(box), "About \"Selenarium\"");
    EXPECT_EQ(dialogdrv::TextOf(GetDlgItem(box, IDC_MAKER_LINE)), "Made by Kestrelwick, 2026");
    // Enter closes the box rather than starting the mail program.
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &info));
    EXPECT_EQ(info.hwndFocus, GetDlgItem(box, IDOK));
    dialog_.Answer(box, IDOK);
    EXPECT_TRUE(IsWindow(dialog_.dialog()));
}

TEST_F(ConfigDialogTest, OfTwoNamesDifferingInCaseOnlyTheEarlierRecordCanBePicked) {
    WritePlaceFile(english_.c_str(),
                   {Place("Rome", 41.9f, 12.5f), Place("ROME", 10.0f, 10.0f), Place("Oslo", 59.9f, 10.7f)});
    regfix::SetBinary<unsigned char>(kSettingPlaceOther, 1);
    regfix::SetBinary<double>(kSettingLatitude, 5.0);
    ASSERT_TRUE(dialog_.Start());
    ASSERT_EQ(dialog_.Count(IDC_CITY_BOX), 3);
    int first = dialog_.Find(IDC_CITY_BOX, "rome");
    int other = first == 1 ? 2 : 1;
    dialog_.Pick(IDC_CITY_BOX, other);
    EXPECT_EQ(Stored(kSettingLatitude), 5.0);
    EXPECT_EQ(StoredInt(kSettingCityCurrentEnglish), -999);  // never written
    dialog_.Pick(IDC_CITY_BOX, first);
    EXPECT_FLOAT_EQ(static_cast<float>(Stored(kSettingLatitude)), 41.9f);
    EXPECT_EQ(StoredInt(kSettingCityCurrentEnglish), first);
}

// The shipped lists, as the installer puts them next to each other.
std::string ShippedCityFile(const char* name) {
    std::string path = std::string("Z:") + SELENARIUM_DATA_DIR + "/" + name;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

TEST_F(ConfigDialogTest, ShippedListsOpenWithTheCityOfTheZonesExactOffset) {
    regfix::SetString(kSettingPlacesEnglish, ShippedCityFile("town_en"));
    regfix::SetString(kSettingPlacesRussian, ShippedCityFile("town_ru"));
    const struct {
        const char* tz;
        const char* english;
        const char* russian;
        double latitude;  // as the second source puts it, within 0.1 degree
    } zones[] = {
        {"IST-5:30", "New Delhi", "Нью-Дели", 28.64}, {"NPT-5:45", "Kathmandu", "Катманду", 27.72},
        {"ACS-9:30", "Adelaide", "Аделаида", -34.93}, {"NST3:30", "St. John's", "Сент-Джонс", 47.57},
        {"MSK-3", "Moscow", "Москва", 55.76},
    };
    for (const auto& z : zones) {
        for (int language : {0, 1}) {
            regfix::SetBinary<int>(kSettingLanguage, language);
            regfix::Delete(kSettingCityCurrentEnglish);
            regfix::Delete(kSettingCityCurrentRussian);
            ASSERT_TRUE(dialog_.Start(z.tz)) << z.tz;
            EXPECT_EQ(dialog_.Text(IDC_CITY_BOX), language == 0 ? z.english : z.russian) << z.tz;
            EXPECT_NEAR(Stored(kSettingLatitude), z.latitude, 0.1) << z.tz;
            if (language == 0) {
                EXPECT_EQ(dialog_.Count(IDC_CITY_BOX), 1000);
            }
            dialog_.Stop();
        }
    }
}

}  // namespace

// The Russian texts read back as Unicode on a system whose code page is not Windows-1251.
class RussianOnWesternSystemTest : public ConfigDialogTest {
  protected:
    void SetUp() override {
        ConfigDialogTest::SetUp();
        regfix::SetBinary<int>(kSettingLanguage, 1);
    }
};

TEST_F(RussianOnWesternSystemTest, LabelsCaptionAndCitiesReadBackAsCyrillic) {
    ASSERT_EQ(GetACP(), 1252u) << "the check needs a Western code page";
    ASSERT_TRUE(dialog_.Start("MSK-3"));
    EXPECT_EQ(dialogdrv::CaptionOf(dialog_.dialog()), " Параметры заставки \"Selenarium\"");
    const struct {
        int id;
        const char* text;
    } labels[] = {
        {IDC_SHOW_STARS, "Показывать звезды"},
        {IDC_SHOW_TEXT, "Показывать текстовую информацию"},
        {IDC_PLACE_GROUP, "Место наблюдателя"},
        {IDC_LONGITUDE_LABEL, "Долгота"},
        {IDC_CITY_LABEL, "Список городов"},
        {IDC_ADD_PLACE, "Добавить в список"},
        {IDC_DELETE_PLACE, "Удалить из списка"},
        {IDC_DMS_HEADER, "градусы  минуты секунды"},
        {IDC_LANGUAGE_LABEL, "Язык"},
        {IDC_ABOUT, "О программе"},
        {IDC_LAT_HEMISPHERE, "Северная"},
        {IDC_LON_HEMISPHERE, "Восточная"},
    };
    for (const auto& l : labels) EXPECT_EQ(dialog_.Label(l.id), l.text) << l.id;
    int moscow = dialog_.Find(IDC_CITY_BOX, kMoscowShown);
    ASSERT_GE(moscow, 0);
    EXPECT_EQ(dialog_.ItemText(IDC_CITY_BOX, moscow), kMoscowShown);
    EXPECT_GE(dialog_.Find(IDC_CITY_BOX, "Киев"), 0);
    // Moscow's zone: the default city is picked by its Russian name.
    EXPECT_EQ(dialog_.Text(IDC_CITY_BOX), kMoscowShown);
    // Unicode windows throughout: an ANSI edit field would keep the name in code page 1252.
    HWND cityBox = GetDlgItem(dialog_.dialog(), IDC_CITY_BOX);
    EXPECT_TRUE(IsWindowUnicode(dialog_.dialog()));
    EXPECT_TRUE(IsWindowUnicode(cityBox));
    EXPECT_TRUE(IsWindowUnicode(FindWindowExA(cityBox, nullptr, "Edit", nullptr)));
}

TEST_F(RussianOnWesternSystemTest, MessageBoxAndAboutBoxShowCyrillic) {
    ASSERT_TRUE(dialog_.Start());
    dialog_.SetText(IDC_CITY_BOX, "");
    dialog_.Post(IDC_DELETE_PLACE);
    HWND box = dialog_.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(dialogdrv::CaptionOf(box), "Удаление из списка");
    EXPECT_EQ(ConfigDialog::MessageText(box), "В списке не выбран город!");
    dialog_.Answer(box, IDOK);
    dialog_.Post(IDC_ABOUT);
    box = dialog_.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(dialogdrv::CaptionOf(box), "О заставке \"Selenarium\"");
    EXPECT_EQ(dialogdrv::TextOf(GetDlgItem(box, IDC_MAKER_LINE)), "Разработчик: Kestrelwick, 2026");
    dialog_.Answer(box, IDOK);
}

TEST_F(RussianOnWesternSystemTest, TheShownHemisphereKeepsTheCoordinateSign) {
    const double places[][2] = {{-33.5, 151.25}, {10.0, -20.0}};
    for (const auto& p : places) {
        regfix::SetBinary<unsigned char>(kSettingPlaceOther, 1);
        regfix::SetBinary<double>(kSettingLatitude, p[0]);
        regfix::SetBinary<double>(kSettingLongitude, p[1]);
        ASSERT_TRUE(dialog_.Start());
        dialog_.Post(IDOK);
        EXPECT_EQ(dialog_.WaitForExit(), 1);
        EXPECT_EQ(Stored(kSettingLatitude), p[0]);
        EXPECT_EQ(Stored(kSettingLongitude), p[1]);
        dialog_.Stop();
    }
}

TEST_F(RussianOnWesternSystemTest, ATypedCyrillicNameIsStoredInWindows1251) {
    ASSERT_TRUE(dialog_.Start());
    dialog_.SetText(IDC_CITY_BOX, "Ёлкино");
    TypeCoordinates("10", "20");
    dialog_.Post(IDC_ADD_PLACE);
    HWND box = dialog_.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(dialogdrv::CaptionOf(box), "Добавление в список");
    EXPECT_NE(ConfigDialog::MessageText(box).find("Название: Ёлкино"), std::string::npos)
        << ConfigDialog::MessageText(box);
    dialog_.Answer(box, IDYES);
    int16_t count = 0;
    std::vector<PlaceRecord> records = FileRecords(russian_, &count);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[3].name, "\xA8\xEB\xEA\xE8\xED\xEE");  // Ёлкино
    EXPECT_EQ(records[3].latitude, 10.0f);
    int at = dialog_.Find(IDC_CITY_BOX, "Ёлкино");
    ASSERT_GE(at, 0);
    EXPECT_EQ(dialog_.Selection(IDC_CITY_BOX), at);
    EXPECT_EQ(dialog_.Text(IDC_CITY_BOX), "Ёлкино");
}

TEST_F(RussianOnWesternSystemTest, LettersWindows1251CannotHoldAreShownAndStoredAsQuestionMarks) {
    ASSERT_TRUE(dialog_.Start());
    dialog_.SetText(IDC_CITY_BOX, "Zürich");
    dialog_.Post(IDC_ADD_PLACE);
    HWND box = dialog_.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    // The confirmation names what will be stored, so the user can still refuse it.
    EXPECT_NE(ConfigDialog::MessageText(box).find("Название: Z?rich"), std::string::npos)
        << ConfigDialog::MessageText(box);
    dialog_.Answer(box, IDYES);
    int16_t count = 0;
    std::vector<PlaceRecord> records = FileRecords(russian_, &count);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[3].name, "Z?rich");
}
