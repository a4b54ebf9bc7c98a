// The configuration dialog's labels: each spells its text of the string table and carries
// one access key, and no two controls shown together share a key in either language.
#include <gtest/gtest.h>

#include <string>

#include "dialog/dialog_labels.h"
#include "strings/cp1251.h"

namespace {

class DialogLabelsTest : public ::testing::Test {
  protected:
    void SetUp() override { LoadUiStrings(); }
    static std::string Label(const DialogLabel& l, UiLanguage language) {
        return Cp1251(language == UiEnglish ? l.english : l.russian);
    }
};

TEST_F(DialogLabelsTest, EachLabelSpellsItsTextWithOneAccessKey) {
    for (UiLanguage language : {UiEnglish, UiRussian}) {
        for (int i = 0; i < kDialogLabelCount; ++i) {
            const DialogLabel& l = kDialogLabels[i];
            std::string label = Label(l, language);
            EXPECT_EQ(WithoutAccessKey(label), UiStringIn(l.stringId, language)) << label;
            EXPECT_EQ(label.size(), WithoutAccessKey(label).size() + 1) << "one mark: " << label;
            EXPECT_NE(AccessKeyOf(label), 0) << label;
            EXPECT_EQ(DialogLabelText(l.stringId, language), label);
        }
    }
}

// Controls with two rows (the hemisphere buttons) show one of them at a time; every other
// pair of controls is on screen together.
TEST_F(DialogLabelsTest, AccessKeysAreUniquePerLanguage) {
    for (UiLanguage language : {UiEnglish, UiRussian}) {
        for (int i = 0; i < kDialogLabelCount; ++i) {
            for (int j = i + 1; j < kDialogLabelCount; ++j) {
                const DialogLabel& a = kDialogLabels[i];
                const DialogLabel& b = kDialogLabels[j];
                if (a.controlId == b.controlId) continue;
                EXPECT_NE(AccessKeyOf(Label(a, language)), AccessKeyOf(Label(b, language)))
                    << (language == UiEnglish ? a.english : a.russian) << " / "
                    << (language == UiEnglish ? b.english : b.russian);
            }
        }
    }
}

TEST(AccessKeys, KeysFoldCaseAndDoubledMarksAreText) {
    EXPECT_EQ(AccessKeyOf("&Moon"), 'm');
    EXPECT_EQ(AccessKeyOf("Show &stars"), 's');
    EXPECT_EQ(AccessKeyOf("\xC4\xEE&\xE1"), 0xE1);  // До&б
    EXPECT_EQ(AccessKeyOf("&\xD8"), 0xF8);          // &Ш folds to ш
    EXPECT_EQ(AccessKeyOf("&\xA8"), 0xB8);          // &Ё folds to ё
    EXPECT_EQ(AccessKeyOf("R&&D"), 0);
    EXPECT_EQ(AccessKeyOf("Plain"), 0);
    EXPECT_EQ(WithoutAccessKey("R&&D &and"), "R&D and");
}

TEST(AccessKeys, TextsWithoutALabelStayPlain) {
    LoadUiStrings();
    EXPECT_EQ(DialogLabelText(StrDmsHeader, UiEnglish), "degrees   minutes   seconds");
    EXPECT_EQ(DialogLabelText(StrCancel, UiRussian), UiStringIn(StrCancel, UiRussian));
}

}  // namespace
