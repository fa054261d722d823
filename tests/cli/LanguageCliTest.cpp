// pxctl in one language at a time: --lang or the system's language, and nothing of the other
// language in what it prints.

#include "CliFixture.h"
#include "mock/LanguageScope.h"
#include "mock/OneLanguage.h"

#include <regex>

namespace px::test {
namespace {

// An English sentence: three or more words of letters in a row, a word being a letter and then
// small letters, so that codes (CodeNo, KeyName), synopsis words (NAME, FILE.json) and options
// (--file) are none. "pxctl" with the command after it names a command and is taken out first,
// and so are the help's lines that name a command and its synopsis ("  sim pace on|off").
std::string PxctlSentence(std::string text)
{
    text = std::regex_replace(text, std::regex("pxctl( [a-z][a-z-]*)+"), "pxctl");
    text = std::regex_replace(text, std::regex("(^|\n)  [a-z][^\n]*"), "$1");
    return test::EnglishSentence(text);
}

std::string Without(std::string text, const std::vector<std::string>& data)
{
    for (const std::string& item : data) {
        for (auto at = text.find(item); at != std::string::npos; at = text.find(item, at))
            text.erase(at, item.size());
    }
    return text;
}

class LanguageCliTest : public CliFixture
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(Run({"file", "new", "店"}).status, 0);
        ASSERT_EQ(Run({"im", "add", "3", "123456", "--file", "店"}).status, 0);
        WriteAll(Spreadsheet(), "CodeNo,CallName\r\n123451,一号桌\r\n");
    }

    std::string Spreadsheet() const { return data_.File("callers.csv"); }

    // Every run sets the program's language; the tests after these get theirs back.
    LanguageScope scope_{CurrentLanguage()};
};

struct SpokenCase
{
    const char* what;
    std::vector<std::string> args;
    int status;
    bool speaks = true; // false: prints the user's data alone, the same in both languages
    // Standard output alone: standard error carries the core's progress messages, which come
    // from the core's own translation.
    bool outputOnly = false;
};

TEST_F(LanguageCliTest, EveryTextComesInTheLanguageChosen)
{
    const std::vector<SpokenCase> cases = {
        {"the help of every command", {"--help"}, 0},
        {"no command: the help, as an error", {}, 2},
        {"one command's help", {"message", "--help"}, 0},
        {"a command's help with more lines", {"import-classic", "--help"}, 0},
        {"a usage error", {"file", "new"}, 2},
        {"a missing choice", {"message", "hi"}, 2},
        {"an unknown command", {"nope"}, 2},
        {"an unknown option", {"file", "list", "--bogus"}, 2},
        {"an unknown option before the command", {"--db", "x", "file", "list"}, 2},
        {"a number refused", {"im", "add", "x", "1", "--file", "店"}, 2},
        {"a value refused", {"message", "--address", "8", "--baud", "9600", "hi"}, 2},
        {"a key out of range", {"type", "add", "甲", "1,9"}, 2},
        {"an unknown fault", {"sim", "fault", "bogus"}, 2},
        {"the simulated host's faults", {"sim", "fault", "--help"}, 0},
        {"a key press the host cannot queue", {"sim", "press", "12345"}, 2},
        {"a row that is not there", {"im", "delete", "5", "--file", "店"}, 1},
        {"a code that is not there", {"caller", "set", "ABCDE1", "CallNo", "3", "--file", "店"}, 1},
        {"the sheet's layout program missing", {"sheet", "--file", "店", "out.pdf"}, 1},
        {"a listing of headings and values", {"sim", "status"}, 0},
        {"a report the simulated host refuses", {"sim", "send", "0055AA016001009D"}, 1},
        // The Chinese run of the line before made the refusal both runs read here.
        {"the last refusal, in the reader's language", {"sim", "status"}, 0},
        {"the last refusal as JSON", {"sim", "status", "--json"}, 0},
        {"a listing of data alone", {"file", "list"}, 0, false},
        {"a spreadsheet's preview",
         {"caller", "import", Spreadsheet(), "--file", "店", "--dry-run"},
         0},
        {"the differences from the host", {"verify", "店"}, 1, true, true},
    };
    const std::vector<std::string> userData = {"店", "甲", Spreadsheet()};
    for (const SpokenCase& c : cases) {
        std::vector<std::string> english = {"--lang", "en"};
        english.insert(english.end(), c.args.begin(), c.args.end());
        std::vector<std::string> chinese = {"--lang", "zh"};
        chinese.insert(chinese.end(), c.args.begin(), c.args.end());
        const Result en = Run(english);
        const Result zh = Run(chinese);
        EXPECT_EQ(en.status, c.status) << c.what << ": " << en.err;
        EXPECT_EQ(zh.status, c.status) << c.what << ": " << zh.err;
        const std::string enText = c.outputOnly ? en.out : en.out + en.err;
        const std::string zhText = c.outputOnly ? zh.out : zh.out + zh.err;
        EXPECT_FALSE(enText.empty()) << c.what;
        EXPECT_FALSE(test::HasChinese(Without(enText, userData))) << c.what << ":\n" << enText;
        EXPECT_EQ(PxctlSentence(zhText), "") << c.what << ":\n" << zhText;
        if (c.speaks)
            EXPECT_NE(enText, zhText) << c.what;
        else
            EXPECT_EQ(enText, zhText) << c.what;
    }
}

TEST_F(LanguageCliTest, TheSentenceCheckFindsEnglishAndPassesCodes)
{
    // What the Chinese check relies on: the English help is full of sentences, and what it
    // allows in a Chinese text is no sentence.
    EXPECT_NE(PxctlSentence(Run({"--lang", "en", "--help"}).out), "");
    for (const char* allowed :
         {"COLUMN：CodeNo CallNo CallName KeyName DeviceNo1..8 ZhuiHu", "（参见 pxctl type list）",
          "Access 97 的文字", "[--data-dir DIR] [--host hid|sim:DIR] COMMAND [ARGS]",
          "版本      PX V1.0.1"})
        EXPECT_EQ(PxctlSentence(allowed), "") << allowed;
    EXPECT_EQ(PxctlSentence("主机：the host did not answer"), "the host did not answer");
}

TEST_F(LanguageCliTest, LangChoosesOverTheSystemsLanguage)
{
    struct LangCase
    {
        Language system;
        std::vector<std::string> lang; // nothing: the system's
        const char* said;
    };
    const std::vector<LangCase> cases = {
        {Language::Chinese,
         {"--lang", "en"},
         "pxctl: unknown command 'nope'\n(see pxctl --help)\n"},
        {Language::English, {"--lang", "zh"}, "pxctl: 未知的命令“nope”\n（参见 pxctl --help）\n"},
        {Language::English, {"--lang", "ZH"}, "pxctl: 未知的命令“nope”\n（参见 pxctl --help）\n"},
        {Language::Chinese, {}, "pxctl: 未知的命令“nope”\n（参见 pxctl --help）\n"},
        {Language::English, {}, "pxctl: unknown command 'nope'\n(see pxctl --help)\n"},
    };
    for (const LangCase& c : cases) {
        language_ = c.system;
        std::vector<std::string> args = c.lang;
        args.push_back("nope");
        const Language before = CurrentLanguage();
        const Result r = Run(args);
        EXPECT_EQ(CurrentLanguage(), before) << "a run leaves the program's language as it was";
        EXPECT_EQ(r.status, cli::kExitUsage);
        EXPECT_EQ(r.err, c.said) << LanguageCode(c.system) << (c.lang.empty() ? "" : " --lang ")
                                 << (c.lang.empty() ? "" : c.lang[1]);
    }
}

TEST_F(LanguageCliTest, AnUnknownLanguageIsAUsageErrorThatDoesNothing)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--lang", "xx", "file", "new", "乙"},
          std::vector<std::string>{"--lang", "", "file", "new", "乙"},
          std::vector<std::string>{"file", "new", "乙", "--lang", "zh"},
          std::vector<std::string>{"--lang"}}) {
        const Result r = Run(args);
        EXPECT_EQ(r.status, cli::kExitUsage) << args[0] << ' ' << args.back();
        EXPECT_NE(r.err.find("(see pxctl --help)"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(Run({"--lang", "xx", "file", "list"}).err,
              "pxctl: --lang must be zh or en\n(see pxctl --help)\n");
    EXPECT_EQ(Run({"file", "list"}).out, "px\t店\n") << "no file made";
}

} // namespace
} // namespace px::test
