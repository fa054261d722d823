#include "common/Text.h"

#include "mock/LanguageScope.h"
#include "storage/RowRules.h"

#include <gtest/gtest.h>

namespace px {
namespace {

TEST(TextTest, ChineseIsTheSourceAndEnglishComesFromTheCatalog)
{
    {
        test::LanguageScope chinese(Language::Chinese);
        EXPECT_EQ(Tr("RowRules", "地址码为空"), "地址码为空");
        EXPECT_EQ(CheckPagerNumber(500), "传呼号 500 不在 0..499 之内");
    }
    test::LanguageScope english(Language::English);
    EXPECT_EQ(Tr("RowRules", "地址码为空"), "the address is empty");
    EXPECT_EQ(Tr(PX_TEXT("RowRules", "传呼号")), "pager number");
    // The parts of a message are translated apart and put in their places.
    EXPECT_EQ(CheckPagerNumber(500), "pager number 500 is outside 0..499");
    // A text the catalog lacks, or one of another context, shows as it is written.
    EXPECT_EQ(Tr("RowRules", "目录里没有"), "目录里没有");
    EXPECT_EQ(Tr("NoSuchContext", "地址码为空"), "地址码为空");
}

TEST(TextTest, ACountTakesItsFormAndItsNumber)
{
    test::LanguageScope chinese(Language::Chinese);
    EXPECT_EQ(TrN("NoSuchContext", "已导入 %n 个文件，%n 个", "", 3), "已导入 3 个文件，3 个");
    EXPECT_EQ(TrN("NoSuchContext", "%n%n", "", -12), "-12-12");
}

TEST(TextTest, FillPutsEachArgumentInItsPlaceOnce)
{
    const struct
    {
        const char* pattern;
        std::initializer_list<std::string_view> arguments;
        const char* filled;
    } cases[] = {
        {"特征码 %1 无法下载：%2", {"A1B2C1", "太长"}, "特征码 A1B2C1 无法下载：太长"},
        {"%2 before %1", {"a", "b"}, "b before a"},
        // An argument's own %1 is not filled again.
        {"%1 and %2", {"%2", "x"}, "%2 and x"},
        {"100% sure, %3 missing, %", {"a"}, "100% sure, %3 missing, %"},
        {"%1%1", {"ab"}, "abab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fill(c.pattern, c.arguments), c.filled) << c.pattern;
}

TEST(TextTest, TheLanguageOfALocaleOrACode)
{
    const struct
    {
        const char* locale;
        std::optional<Language> language;
    } locales[] = {
        {"zh_CN.UTF-8", Language::Chinese}, {"zh-TW", Language::Chinese},
        {"ZH", Language::Chinese},          {"en_US.UTF-8", Language::English},
        {"C", Language::English},           {"POSIX", Language::English},
        {"de-DE", Language::English},       {"", std::nullopt},
    };
    for (const auto& l : locales)
        EXPECT_EQ(LanguageOfLocale(l.locale), l.language) << l.locale;
    EXPECT_EQ(LanguageNamed("zh"), Language::Chinese);
    EXPECT_EQ(LanguageNamed("EN"), Language::English);
    EXPECT_EQ(LanguageNamed("fr"), std::nullopt);
    EXPECT_EQ(LanguageNamed("zh_CN"), std::nullopt) << "--lang takes the two codes only";
    for (Language language : {Language::Chinese, Language::English})
        EXPECT_EQ(LanguageNamed(LanguageCode(language)), language);
}

} // namespace
} // namespace px
