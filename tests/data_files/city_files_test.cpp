// The shipped city files: they parse, hold the expected numbers of places with sound
// coordinates and unique names, and contain every default city of their language.
#include <gtest/gtest.h>

#include <stdio.h>

#include <cmath>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data_files/place_file.h"

namespace {

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    int c;
    while ((c = fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    fclose(f);
    return bytes;
}

std::string Folded(const std::string& name) {
    std::string out;
    for (unsigned char c : name) {
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF)) c = static_cast<unsigned char>(c + 32);
        out += static_cast<char>(c);
    }
    return out;
}

struct CityFileCase {
    const char* file;
    UiLanguage language;
    size_t minCount;
    size_t maxCount;
};

class ShippedCityFile : public ::testing::TestWithParam<CityFileCase> {};

TEST_P(ShippedCityFile, ParsesCompletelyWithSoundPlaces) {
    const CityFileCase& c = GetParam();
    std::vector<uint8_t> bytes = ReadBytes(std::string(SELENARIUM_DATA_DIR) + "/" + c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    int16_t stored = 0;
    std::vector<PlaceRecord> places = ParsePlaceFile(bytes.data(), bytes.size(), &stored);
    EXPECT_EQ(static_cast<size_t>(stored), places.size());
    EXPECT_GE(places.size(), c.minCount);
    EXPECT_LE(places.size(), c.maxCount);

    // Every byte belongs to a record: re-encoding gives the file back.
    std::vector<uint8_t> again = {bytes[0], bytes[1]};
    for (const PlaceRecord& p : places) AppendPlaceRecordBytes(&again, p);
    EXPECT_EQ(again, bytes);

    std::set<std::string> names;
    for (const PlaceRecord& p : places) {
        EXPECT_FALSE(p.name.empty());
        EXPECT_LE(p.name.size(), kPlaceNameMaxBytes);
        EXPECT_TRUE(names.insert(Folded(p.name)).second) << "twice: " << p.name;
        EXPECT_LE(std::abs(p.latitude), 90.0f) << p.name;
        EXPECT_LE(std::abs(p.longitude), 180.0f) << p.name;
        EXPECT_GE(p.timeZone, -12) << p.name;
        EXPECT_LE(p.timeZone, 14) << p.name;
        for (unsigned char ch : p.name) {
            if (c.language == UiEnglish) {
                EXPECT_LT(ch, 0x80) << p.name;  // plain ASCII
            }
            EXPECT_NE(ch, '?') << p.name;  // nothing lost in conversion
        }
    }
    for (const std::string& name : DefaultCityNames(c.language))
        EXPECT_EQ(names.count(Folded(name)), 1u) << "default city: " << name;
}

INSTANTIATE_TEST_SUITE_P(Both, ShippedCityFile,
                         ::testing::Values(CityFileCase{"town_en", UiEnglish, 950, 1050},
                                           CityFileCase{"town_ru", UiRussian, 400, 1000}),
                         [](const ::testing::TestParamInfo<CityFileCase>& info) {
                             return std::string(info.param.file);
                         });

TEST(ShippedCityFile, RussianListNamesKnownPlacesWithTheirCoordinates) {
    std::vector<uint8_t> bytes = ReadBytes(std::string(SELENARIUM_DATA_DIR) + "/town_ru");
    std::vector<PlaceRecord> places = ParsePlaceFile(bytes.data(), bytes.size(), nullptr);
    const struct {
        const char* name;  // Windows-1251
        float latitude, longitude;
    } known[] = {
        {"\xCC\xEE\xF1\xEA\xE2\xE0", 55.77f, 37.67f},                                 // Москва
        {"\xD1\xE0\xED\xEA\xF2-\xCF\xE5\xF2\xE5\xF0\xE1\xF3\xF0\xE3", 59.9f, 30.3f},  // Санкт-Петербург
        {"\xCB\xEE\xED\xE4\xEE\xED", 51.5f, -0.12f},                                  // Лондон
        {"\xCE\xEA\xEB\xFD\xED\xE4", -36.88f, 174.75f},                               // Оклэнд
    };
    for (const auto& k : known) {
        bool found = false;
        for (const PlaceRecord& p : places) {
            if (p.name != k.name) continue;
            found = true;
            EXPECT_NEAR(p.latitude, k.latitude, 0.2f) << k.name;
            EXPECT_NEAR(p.longitude, k.longitude, 0.2f) << k.name;
        }
        EXPECT_TRUE(found) << k.name;
    }
}

// The default cities stand where a second, independent source puts them: the city
// table of python3-ephem, else the principal cities of tzdata's zone1970.tab (Canberra:
// python3-astral). Within 10 km; sources disagree by a few km about a city's centre.
TEST(ShippedCityFile, DefaultCitiesStandWhereASecondSourcePutsThem) {
    const struct {
        const char* english;  // as listed; nullptr: not a default of that language
        const char* russian;  // Windows-1251
        double latitude, longitude;
    } reference[] = {
        {"Honolulu", "\xC3\xEE\xED\xEE\xEB\xF3\xEB\xF3", 21.30694,
         -157.85833},  // Гонолулу tzdata Pacific/Honolulu
        {"Los Angeles Ap (s)", "\xCB\xEE\xF1 \xC0\xED\xE6\xE5\xEB\xE5\xF1", 34.05223,
         -118.24368},                                                        // Лос Анжелес ephem
        {"Chicago Co", "\xD7\xE8\xEA\xE0\xE3\xEE", 41.87811, -87.62980},     // Чикаго ephem
        {"New York", "\xCD\xFC\xFE-\xC9\xEE\xF0\xEA", 40.71435, -74.00597},  // Нью-Йорк ephem
        {"Caracas", "\xCA\xE0\xF0\xE0\xEA\xE0\xF1", 10.49102, -66.90206},    // Каракас ephem
        {"Buenos Aires", "\xC1\xF3\xFD\xED\xEE\xF1 \xC0\xE9\xF0\xE5\xF1", -34.60842,
         -58.37316},  // Буэнос Айрес ephem
        {"St. John's", "\xD1\xE5\xED\xF2-\xC4\xE6\xEE\xED\xF1", 47.56667,
         -52.71667},  // Сент-Джонс tzdata America/St_Johns
        {"London", "\xCB\xEE\xED\xE4\xEE\xED", 51.50015, -0.12624},      // Лондон ephem
        {"Paris", "\xCF\xE0\xF0\xE8\xE6", 48.85667, 2.35099},            // Париж ephem
        {"Athens", nullptr, 37.97918, 23.71665},                         //  ephem
        {nullptr, "\xCA\xE8\xE5\xE2", 50.45000, 30.52333},               // Киев ephem
        {"Moscow", "\xCC\xEE\xF1\xEA\xE2\xE0", 55.75579, 37.61763},      // Москва ephem
        {"Tehran", "\xD2\xE5\xE3\xE5\xF0\xE0\xED", 35.69611, 51.42306},  // Тегеран ephem
        {"Samara", "\xD1\xE0\xEC\xE0\xF0\xE0", 53.20000, 50.15000},      // Самара tzdata Europe/Samara
        {"Kabul", "\xCA\xE0\xE1\xF3\xEB", 34.51667, 69.20000},           // Кабул tzdata Asia/Kabul
        {"Ekaterinburg", "\xC5\xEA\xE0\xF2\xE5\xF0\xE8\xED\xE1\xF3\xF0\xE3", 56.85000,
         60.60000},  // Екатеринбург tzdata Asia/Yekaterinburg
        {"New Delhi", "\xCD\xFC\xFE-\xC4\xE5\xEB\xE8", 28.63531, 77.22496},  // Нью-Дели ephem
        {"Kathmandu", "\xCA\xE0\xF2\xEC\xE0\xED\xE4\xF3", 27.71667,
         85.31667},  // Катманду tzdata Asia/Kathmandu
        {"Novosibirsk", "\xCD\xEE\xE2\xEE\xF1\xE8\xE1\xE8\xF0\xF1\xEA", 55.03333,
         82.91667},  // Новосибирск tzdata Asia/Novosibirsk
        {"Rangoon", "\xD0\xE0\xED\xE3\xF3\xED", 16.78333, 96.16667},  // Рангун tzdata Asia/Yangon
        {"Bangkok", nullptr, 13.72342, 100.47623},                    //  ephem
        {nullptr, "\xCA\xF0\xE0\xF1\xED\xEE\xFF\xF0\xF1\xEA", 56.01667,
         92.83333},                                   // Красноярск tzdata Asia/Krasnoyarsk
        {"Hong Kong", nullptr, 22.39643, 114.10950},  //  ephem
        {nullptr, "\xC8\xF0\xEA\xF3\xF2\xF1\xEA", 52.26667, 104.33333},  // Иркутск tzdata Asia/Irkutsk
        {"Tokyo", nullptr, 35.68949, 139.69171},                         //  ephem
        {nullptr, "\xDF\xEA\xF3\xF2\xF1\xEA", 62.00000, 129.66667},      // Якутск tzdata Asia/Yakutsk
        {"Adelaide", "\xC0\xE4\xE5\xEB\xE0\xE8\xE4\xE0", -34.93056, 138.62056},  // Аделаида ephem
        {"Canberra", nullptr, -35.25000, 149.13333},                             //  astral
        {nullptr, "\xC2\xEB\xE0\xE4\xE8\xE2\xEE\xF1\xF2\xEE\xEA", 43.16667,
         131.93333},  // Владивосток tzdata Asia/Vladivostok
        {"Magadan", "\xCC\xE0\xE3\xE0\xE4\xE0\xED", 59.56667, 150.80000},  // Магадан tzdata Asia/Magadan
        {"Auckland", "\xCE\xEA\xEB\xFD\xED\xE4", -36.84846, 174.76333},    // Оклэнд ephem
    };
    std::vector<uint8_t> en = ReadBytes(std::string(SELENARIUM_DATA_DIR) + "/town_en");
    std::vector<uint8_t> ru = ReadBytes(std::string(SELENARIUM_DATA_DIR) + "/town_ru");
    std::vector<PlaceRecord> lists[2] = {ParsePlaceFile(en.data(), en.size(), nullptr),
                                         ParsePlaceFile(ru.data(), ru.size(), nullptr)};
    for (const auto& r : reference) {
        const char* names[2] = {r.english, r.russian};
        for (int language = 0; language < 2; ++language) {
            if (names[language] == nullptr) continue;
            const PlaceRecord* found = nullptr;
            for (const PlaceRecord& p : lists[language])
                if (p.name == names[language]) found = &p;
            ASSERT_NE(found, nullptr) << names[language];
            double dLat = found->latitude - r.latitude;
            double dLon = (found->longitude - r.longitude) * std::cos(r.latitude * 3.14159265358979 / 180.0);
            EXPECT_LT(std::hypot(dLat, dLon) * 111.2, 10.0) << names[language];
        }
    }
}

}  // namespace
