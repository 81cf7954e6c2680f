#include "app/shell_template.h"

#include <cctype>
#include <optional>

#include "app/batch_words.h"

namespace {

constexpr const char* LeftOpen = "the template leaves a quote or a substitution open";
constexpr const char* HereDocument = "a here-document cannot stand in a template";
constexpr const char* ReadApart = "dash and bash read this template differently";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsOperator(char c)
{
    return c == ';' || c == '&' || c == '|' || c == '<' || c == '>' || c == '(' || c == ')';
}

bool Sound(ShellPlace place)
{
    return place == ShellPlace::Word || place == ShellPlace::SingleQuoted || place == ShellPlace::DoubleQuoted;
}

struct Reader {
    std::string_view text;
    std::size_t at = 0;
    std::vector<ShellPlace> places;
    ShellPlace inside = ShellPlace::Word;   // an enclosing place that takes no value rules all within it
    const char* fault = nullptr;

    bool AtEnd() const { return at >= text.size() || fault != nullptr; }
    char Peek(std::size_t ahead = 0) const { return at + ahead < text.size() ? text[at + ahead] : '\0'; }
    void Mark(ShellPlace place) { places[at++] = Sound(place) && inside != ShellPlace::Word ? inside : place; }
    void Fail(const char* why)
    {
        if (fault == nullptr)
            fault = why;
    }
    // Whether the word from here on is exactly word, ended by a blank, an operator or the end.
    bool WordHere(std::string_view word) const
    {
        const char after = Peek(word.size());
        return text.substr(at).starts_with(word) && (after == '\0' || IsBlank(after) || IsOperator(after));
    }
};

// Reads within an enclosing place that takes no value.
class Inside {
public:
    Inside(Reader& r, ShellPlace place) : reader(r), saved(r.inside)
    {
        if (reader.inside == ShellPlace::Word)
            reader.inside = place;
    }
    ~Inside() { reader.inside = saved; }
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;

private:
    Reader& reader;
    ShellPlace saved;
};

void ReadDollar(Reader& r, bool inDoubleQuotes);
void ReadCommands(Reader& r, bool nested, bool arithmetic);

void ReadSingleQuoted(Reader& r)
{
    r.Mark(ShellPlace::Word);
    while (!r.AtEnd() && r.Peek() != '\'')
        r.Mark(ShellPlace::SingleQuoted);
    if (r.AtEnd())
        return r.Fail(LeftOpen);
    r.Mark(ShellPlace::Word);
}

// A backquote ends at the first one that no backslash escapes; where that
// one stands inside quotes, the shells disagree on where the substitution ends.
void ReadBackquotes(Reader& r)
{
    const Inside inside(r, ShellPlace::Backquotes);
    r.Mark(ShellPlace::Backquotes);
    char quote = '\0';
    while (!r.AtEnd() && r.Peek() != '`') {
        const char c = r.Peek();
        if (c == '\\' && quote != '\'' && r.at + 1 < r.text.size())
            r.Mark(ShellPlace::Backquotes);
        else if ((c == '\'' || c == '"') && (quote == '\0' || quote == c))
            quote = quote == c ? '\0' : c;
        r.Mark(ShellPlace::Backquotes);
    }
    if (r.AtEnd())
        return r.Fail(LeftOpen);
    if (quote != '\0')
        return r.Fail(ReadApart);
    r.Mark(ShellPlace::Backquotes);
}

void ReadDoubleQuoted(Reader& r)
{
    r.Mark(ShellPlace::Word);
    while (!r.AtEnd() && r.Peek() != '"') {
        const char c = r.Peek();
        if (c == '\\') {
            r.Mark(ShellPlace::DoubleQuoted);
            if (!r.AtEnd())
                r.Mark(ShellPlace::AfterBackslash);
        } else if (c == '$') {
            ReadDollar(r, true);
        } else if (c == '`') {
            ReadBackquotes(r);
        } else {
            r.Mark(ShellPlace::DoubleQuoted);
        }
    }
    if (r.AtEnd())
        return r.Fail(LeftOpen);
    r.Mark(ShellPlace::Word);
}

// "${...}" up to its matching brace. Quotes inside it are read one way by
// dash and another by bash, so none may stand there.
void ReadParameter(Reader& r)
{
    const Inside inside(r, ShellPlace::Parameter);
    r.Mark(ShellPlace::Parameter);
    r.Mark(ShellPlace::Parameter);
    int depth = 1;
    while (!r.AtEnd()) {
        const char c = r.Peek();
        if (c == '\'' || c == '"' || c == '`')
            return r.Fail(ReadApart);
        if (c == '$') {
            ReadDollar(r, false);
            continue;
        }
        if (c == '\\' && r.at + 1 < r.text.size())
            r.Mark(ShellPlace::Parameter);
        depth += c == '{' ? 1 : c == '}' ? -1 : 0;
        r.Mark(ShellPlace::Parameter);
        if (depth == 0)
            return;
    }
    r.Fail(LeftOpen);
}

// From a "[" to its matching "]", where bash evaluates arithmetic while
// dash reads text: only without quotes in it do the two end it at the same
// place.
void ReadBracketed(Reader& r, ShellPlace place)
{
    const Inside inside(r, place);
    int depth = 0;
    while (!r.AtEnd()) {
        const char c = r.Peek();
        if (c == '\'' || c == '"' || c == '`' || c == '\\')
            return r.Fail(ReadApart);
        depth += c == '[' ? 1 : c == ']' ? -1 : 0;
        r.Mark(place);
        if (depth == 0)
            return;
    }
    r.Fail(LeftOpen);
}

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Where a word begins with an array's subscript ("a[...]=1", "declare
// a[...]", "(["...), the length of the name before its "["; npos where it
// does not. A test's "[" and "[[" stand alone.
std::size_t SubscriptHere(const Reader& r)
{
    std::size_t name = 0;
    while (IsNameChar(r.Peek(name)))
        ++name;
    if (r.Peek(name) != '[' || (name > 0 && std::isdigit(static_cast<unsigned char>(r.Peek()))))
        return std::string::npos;
    if (name == 0 && (r.Peek(1) == '\0' || IsBlank(r.Peek(1)) || r.WordHere("[[")))
        return std::string::npos;
    return name;
}

// bash's $'...' takes backslash escapes, which dash keeps as text, so a
// backslash in it ends it at another place in each.
void ReadDollarQuotes(Reader& r)
{
    const Inside inside(r, ShellPlace::DollarQuotes);
    r.Mark(ShellPlace::DollarQuotes);
    if (r.Peek() == '"')
        return ReadDoubleQuoted(r);
    r.Mark(ShellPlace::DollarQuotes);
    while (!r.AtEnd() && r.Peek() != '\'') {
        if (r.Peek() == '\\')
            return r.Fail(ReadApart);
        r.Mark(ShellPlace::DollarQuotes);
    }
    if (r.AtEnd())
        return r.Fail(LeftOpen);
    r.Mark(ShellPlace::DollarQuotes);
}

void ReadDollar(Reader& r, bool inDoubleQuotes)
{
    const char next = r.Peek(1);
    if (next == '(' && r.Peek(2) == '(') {
        const Inside inside(r, ShellPlace::Arithmetic);
        r.Mark(ShellPlace::Arithmetic);
        r.Mark(ShellPlace::Arithmetic);
        ReadCommands(r, true, true);
    } else if (next == '(') {
        r.Mark(ShellPlace::Word);
        r.Mark(ShellPlace::Word);
        ReadCommands(r, true, false);
    } else if (next == '{') {
        ReadParameter(r);
    } else if (next == '[') {   // bash's old arithmetic "$[...]"
        r.Mark(ShellPlace::Arithmetic);
        ReadBracketed(r, ShellPlace::Arithmetic);
    } else if ((next == '\'' || next == '"') && !inDoubleQuotes) {
        ReadDollarQuotes(r);
    } else {
        r.Mark(inDoubleQuotes ? ShellPlace::DoubleQuoted : ShellPlace::Word);
        if (next == '@')
            r.Mark(ShellPlace::AfterDollar);
    }
}

// Commands up to the end of the template, or, nested, up to the ")" that
// closes a command substitution (or an arithmetic expansion).
void ReadCommands(Reader& r, bool nested, bool arithmetic)
{
    int depth = 0;
    bool wordStart = true;
    std::optional<Inside> inTest;
    while (!r.AtEnd()) {
        const char c = r.Peek();
        if (nested && c == ')' && depth == 0) {
            r.Mark(ShellPlace::Word);
            return;
        }
        if (!arithmetic && wordStart) {
            if (c == '#') {
                const Inside inside(r, ShellPlace::Comment);
                while (!r.AtEnd())
                    r.Mark(ShellPlace::Comment);
                break;
            }
            if (nested && r.WordHere("case"))
                return r.Fail(ReadApart);   // its patterns' ")" would end the substitution
            if (r.WordHere("[[") && !inTest) {
                inTest.emplace(r, ShellPlace::TestCommand);
            } else if (r.WordHere("]]") && inTest) {
                r.Mark(ShellPlace::TestCommand);
                r.Mark(ShellPlace::TestCommand);
                inTest.reset();
                wordStart = false;
                continue;
            }
            if (const std::size_t name = SubscriptHere(r); name != std::string::npos) {
                for (std::size_t i = 0; i < name; ++i)
                    r.Mark(ShellPlace::Word);
                ReadBracketed(r, ShellPlace::Subscript);
                wordStart = false;
                continue;
            }
            if (c == '(' && r.Peek(1) == '(') {
                const Inside inside(r, ShellPlace::Arithmetic);
                r.Mark(ShellPlace::Arithmetic);
                ReadCommands(r, true, true);
                wordStart = false;
                continue;
            }
        }
        if (!arithmetic && c == '<' && r.Peek(1) == '<' && r.Peek(2) != '<')
            return r.Fail(HereDocument);
        wordStart = false;
        if (IsBlank(c) || IsOperator(c)) {
            if (nested)
                depth += c == '(' ? 1 : c == ')' ? -1 : 0;
            if (!arithmetic && c == '<' && r.Peek(1) == '<') {   // bash's here-string "<<<"
                r.Mark(ShellPlace::Word);
                r.Mark(ShellPlace::Word);
            }
            r.Mark(ShellPlace::Word);
            wordStart = true;
        } else if (c == '\\') {
            if (r.at + 1 >= r.text.size())
                return r.Fail(LeftOpen);   // the line would go on into the script's next one
            r.Mark(ShellPlace::Word);
            r.Mark(ShellPlace::AfterBackslash);
        } else if (c == '\'') {
            ReadSingleQuoted(r);
        } else if (c == '"') {
            ReadDoubleQuoted(r);
        } else if (c == '`') {
            ReadBackquotes(r);
        } else if (c == '$') {
            ReadDollar(r, false);
        } else {
            r.Mark(ShellPlace::Word);
        }
    }
    if (nested && r.fault == nullptr)
        r.Fail(LeftOpen);
}

} // namespace

ShellTemplate ReadShellTemplate(std::string_view text)
{
    Reader r{text, 0, std::vector<ShellPlace>(text.size(), ShellPlace::Word)};
    ReadCommands(r, false, false);
    return {r.fault, std::move(r.places)};
}

const char* UnquotablePlace(ShellPlace place)
{
    switch (place) {
    case ShellPlace::Word:
    case ShellPlace::SingleQuoted:
    case ShellPlace::DoubleQuoted:
        return nullptr;
    case ShellPlace::AfterBackslash:
        return "right after \"\\\"";
    case ShellPlace::AfterDollar:
        return "right after \"$\"";
    case ShellPlace::Parameter:
        return "inside ${...}";
    case ShellPlace::Arithmetic:
        return "inside arithmetic";
    case ShellPlace::Backquotes:
        return "inside backquotes";
    case ShellPlace::DollarQuotes:
        return "inside $'...' or $\"...\"";
    case ShellPlace::TestCommand:
        return "inside [[ ... ]]";
    case ShellPlace::Subscript:
        return "inside an array's subscript";
    case ShellPlace::Comment:
        return "inside a comment";
    }
    return "";
}

std::string ShellText(std::string_view value, ShellPlace place)
{
    if (place == ShellPlace::SingleQuoted)
        return "'" + ShellWord(value) + "'";
    if (place == ShellPlace::DoubleQuoted)
        return "\"" + ShellWord(value) + "\"";
    return ShellWord(value);
}
