#include "common/Csv.h"

#include "common/Text.h"

namespace px {

namespace {

// Reads a text character by character into records.
class CsvReader
{
public:
    explicit CsvReader(std::string_view text) : text_(text) { record_.line = 1; }

    std::optional<std::vector<CsvRecord>> Read(std::string& error)
    {
        for (std::size_t i = 0; i < text_.size(); ++i) {
            if (quoted_) {
                Quoted(i);
                continue;
            }
            if (const char* why = Plain(i)) {
                error = Fill(Tr("Csv", "第 %1 行：%2"), {std::to_string(line_), Tr("Csv", why)});
                return std::nullopt;
            }
        }
        if (quoted_) {
            error = Fill(Tr("Csv", "第 %1 行：%2"),
                         {std::to_string(quoteLine_), Tr("Csv", "带引号的字段没有结束")});
            return std::nullopt;
        }
        EndRecord();
        return std::move(records_);
    }

private:
    // A character inside a quoted field; a doubled quote is one quote, and i moves past it.
    void Quoted(std::size_t& i)
    {
        const char c = text_[i];
        if (c == '"') {
            if (i + 1 < text_.size() && text_[i + 1] == '"') {
                field_ += '"';
                ++i;
            } else {
                quoted_ = false;
                wasQuoted_ = true;
            }
            return;
        }
        if (c == '\n')
            ++line_;
        field_ += c;
    }

    // A character outside quotes; why it cannot stand there, nullptr when it can.
    const char* Plain(std::size_t i)
    {
        const char c = text_[i];
        switch (c) {
        case ',':
            EndField();
            fieldStarted_ = true; // a comma always starts another field
            break;
        case '\r':
            if (i + 1 < text_.size() && text_[i + 1] == '\n')
                break; // the LF ends the record
            ++line_;
            EndRecord();
            break;
        case '\n':
            ++line_;
            EndRecord();
            break;
        case '"':
            if (!field_.empty() || wasQuoted_)
                return PX_TEXT("Csv", "不以引号开头的字段中有引号").source;
            quoted_ = true;
            quoteLine_ = line_;
            fieldStarted_ = true;
            break;
        default:
            if (wasQuoted_)
                return PX_TEXT("Csv", "字段的结束引号后还有文字").source;
            field_ += c;
            fieldStarted_ = true;
            break;
        }
        return nullptr;
    }

    void EndField()
    {
        record_.fields.push_back(std::move(field_));
        field_.clear();
        wasQuoted_ = false;
        fieldStarted_ = false;
    }

    // A blank line ends no record.
    void EndRecord()
    {
        const bool blank = record_.fields.empty() && !fieldStarted_ && field_.empty();
        if (!blank) {
            EndField();
            records_.push_back(std::move(record_));
        }
        record_ = CsvRecord{};
        record_.line = line_;
    }

    std::string_view text_;
    std::vector<CsvRecord> records_;
    CsvRecord record_;
    std::string field_;
    bool quoted_ = false;    // inside a quoted field
    bool wasQuoted_ = false; // the current field was quoted and is closed
    bool fieldStarted_ = false;
    int line_ = 1;
    int quoteLine_ = 1; // where the open quoted field started
};

} // namespace

std::optional<std::vector<CsvRecord>> ParseCsv(std::string_view text, std::string& error)
{
    return CsvReader(text).Read(error);
}

std::string CsvField(std::string_view text)
{
    const bool needsQuotes = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                             (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!needsQuotes)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string CsvLine(const std::vector<std::string>& fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        line += CsvField(fields[i]);
    }
    return line + "\r\n";
}

std::string GuardedCsvText(std::string_view text)
{
    constexpr std::string_view kFormulaStarts = "=+-@\t\r'";
    if (!text.empty() && kFormulaStarts.find(text.front()) != std::string_view::npos)
        return "'" + std::string(text);
    return std::string(text);
}

std::string UnguardedCsvText(std::string_view cell)
{
    if (!cell.empty() && cell.front() == '\'')
        cell.remove_prefix(1);
    return std::string(cell);
}

} // namespace px
