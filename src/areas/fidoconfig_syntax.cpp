/*
 * Turns one logical line of configuration text into a Statement and keeps what it sets in a
 * FidoconfigState that the caller carries from line to line, beginning with the one
 * StartFidoconfig makes. ReadStatement cuts the comment, gives the line to ReadCondition, and goes
 * on to the other keywords while the open branches are all taken. Variables are put in by
 * ExpandVariables, which writes into state.expanded, so a view it returned is lost when a later
 * line is expanded. A FileArea line comes back as plain words; ParseFileArea turns them into a
 * record in a second step, once ExpandedWords has replaced their variables.
 */
#include "areas/fidoconfig_syntax.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "areas/table_line.h"
#include "platform/text/text_utils.h"

namespace {

constexpr std::string_view CommentChars = "!#$%;";   // the characters CommentChar may name

bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view SkipWhite(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsWhite(text[i]))
        ++i;
    return text.substr(i);
}

std::string_view TrimWhite(std::string_view text)
{
    text = SkipWhite(text);
    while (!text.empty() && IsWhite(text.back()))
        text.remove_suffix(1);
    return text;
}

// The words of a line, split at blanks and tabs as the ticker splits them.
struct Words {
    std::string_view rest;
};

// Moves words.rest behind the word it returns. An empty word means the text is used up, which is
// how the loops over words end.
std::string_view NextWord(Words& words)
{
    std::size_t start = 0;
    while (start < words.rest.size() && IsBlankOrTab(words.rest[start]))
        ++start;
    std::size_t end = start;
    while (end < words.rest.size() && !IsBlankOrTab(words.rest[end]))
        ++end;
    const std::string_view word = words.rest.substr(start, end - start);
    words.rest = words.rest.substr(end);
    return word;
}

// The line without a comment: a comment character at its start, or one
// between white space and white space or the line's end, quotes or not.
std::string_view WithoutComment(std::string_view line, char commentChar)
{
    if (!line.empty() && line[0] == commentChar)
        return {};
    // The search starts at 1 because the start of the line is settled above and line[at - 1] is
    // read below. "X /files # old" is cut to "X /files", while the "#" in "X#1" has no blank
    // before it and stays.
    for (std::size_t at = line.find(commentChar, 1); at != std::string_view::npos;
         at = line.find(commentChar, at + 1)) {
        if (IsBlankOrTab(line[at - 1]) && (at + 1 == line.size() || IsWhite(line[at + 1]))) {
            line = line.substr(0, at - 1);
            break;
        }
    }
    return TrimWhite(line);
}

// The pointer leads into state.variables, so it holds until that list is changed.
const std::string* FindVariable(const FidoconfigState& state, std::string_view name)
{
    for (const auto& [known, value] : state.variables)
        if (SameCaseBlind(known, name))
            return &value;
    return nullptr;
}

// A variable set by "set", else one of the environment; an empty one counts
// as not set.
bool VariableValue(const FidoconfigState& state, std::string_view name, std::string& value)
{
    if (const std::string* set = FindVariable(state, name)) {
        value = *set;
        return !value.empty();
    }
    // getenv needs text that ends in a zero, which a view does not promise, hence the copy.
    const char* named = std::getenv(std::string(name).c_str());
    value = named != nullptr ? named : "";
    return !value.empty();
}

void SetVariable(FidoconfigState& state, std::string_view name, std::string_view value)
{
    // Taking out the old entry first keeps one entry for a name. With an empty value nothing is
    // put back, so "set X=" forgets X, and VariableValue then asks the environment for it.
    std::erase_if(state.variables, [&](const auto& variable) { return SameCaseBlind(variable.first, name); });
    if (!value.empty())
        state.variables.emplace_back(name, value);
}

// Each [NAME] with its variable's value, an unknown one with nothing; a "["
// without a "]" after it stays. Backquoted commands are not run.
std::string_view ExpandVariables(FidoconfigState& state, std::string_view line)
{
    std::size_t open = line.find('[');
    if (open == std::string_view::npos)
        return line;
    // The text is built in state.expanded so that the returned view outlives this call. The line
    // passed in must not itself lie in state.expanded, as clear() would destroy it while it is
    // being read.
    std::string& expanded = state.expanded;
    expanded.clear();
    std::string value;
    std::size_t done = 0;
    for (; open != std::string_view::npos; open = line.find('[', done)) {
        const std::size_t close = line.find(']', open);
        if (close == std::string_view::npos)
            break;
        expanded.append(line.substr(done, open - done));
        if (VariableValue(state, line.substr(open + 1, close - open - 1), value))
            expanded += value;
        // The search goes on in the original line behind the "]", so a "[" brought in by a value
        // is not expanded again. With the variable "[" set to "[", the line "[[]x]" becomes "[x]".
        done = close + 1;
    }
    expanded.append(line.substr(done));
    return expanded;
}

// "*" any run of characters, "?" any one, letters in either case.
bool MatchesPattern(std::string_view text, std::string_view pattern)
{
    std::size_t t = 0, p = 0, starAt = std::string_view::npos, resumeAt = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || UpperCase(pattern[p]) == UpperCase(text[t]))) {
            ++t, ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // Remembers the star and lets it stand for nothing at first. On a later mismatch it
            // takes one character more and the match is tried again from there: for "ABXC" and
            // "a*c" the star grows from nothing to "B" and then "BX", after which "C" fits.
            starAt = p++;
            resumeAt = t;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            t = ++resumeAt;
        } else {
            return false;
        }
    }
    // The text is used up, and stars left at the end of the pattern may stand for nothing, so "AB"
    // matches "AB*".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// An "if" condition: [not] LEFT OP RIGHT, OP one of == != =~ !~ outside
// double quotes; the two sides trimmed and compared case-blind, =~ and !~
// as a pattern. False when there is no operator.
bool EvaluateCondition(std::string_view text, bool& result)
{
    text = SkipWhite(text);
    bool negated = false;
    if (text.size() >= 4 && SameCaseBlind(text.substr(0, 4), "not ")) {
        negated = true;
        text = SkipWhite(text.substr(4));
    }
    bool quoted = false;
    std::size_t op = 0;
    for (; op + 1 < text.size(); ++op) {
        // Steps over an escaped quote or backslash as a pair, so that \" does not open or close a
        // quoted part.
        if (text[op] == '\\' && (text[op + 1] == '\\' || text[op + 1] == '"')) {
            ++op;
            continue;
        }
        if (text[op] == '"')
            quoted = !quoted;
        else if (!quoted && (text[op] == '=' || text[op] == '!') && (text[op + 1] == '=' || text[op + 1] == '~'))
            break;
    }
    // The loop leaves op + 1 inside the text only when it broke off at an operator. Without one,
    // result stays as the caller set it.
    if (op + 1 >= text.size())
        return false;
    const std::string_view left = TrimWhite(text.substr(0, op));
    const std::string_view right = TrimWhite(text.substr(op + 2));
    const bool equal = text[op + 1] == '~' ? MatchesPattern(left, right) : SameCaseBlind(left, right);
    // Two flips, one for "!" and one for "not". For "not a != A" the sides are equal, "!" makes
    // that false and "not" makes it true again. Quotes are not taken off the sides, so "a" in
    // quotes differs from a bare a.
    result = (equal != (text[op] == '!')) != negated;
    return true;
}

void Recompute(FidoconfigState& state)
{
    // An inner branch that is taken stays unread while an outer one is not. With no branch open
    // all_of gives true, so lines outside every "if" are read.
    state.reading = std::all_of(state.branches.begin(), state.branches.end(),
                                [](const FidoconfigState::Branch& branch) { return branch.state; });
}

void OpenBranch(FidoconfigState& state, bool taken)
{
    state.branches.push_back({taken, false, taken});
    Recompute(state);
}

// Tells an address by its shape alone: a digit or "*" in front, then a ":" and somewhere behind it
// a "/". "2:5020/1" passes, "5020/1" does not.
bool IsLinkAddress(std::string_view word)
{
    if (word.empty() || !((word[0] >= '0' && word[0] <= '9') || word[0] == '*'))
        return false;
    const std::size_t colon = word.find(':');
    return colon != std::string_view::npos && word.find('/', colon + 1) != std::string_view::npos;
}

bool IsLinkOption(std::string_view word)
{
    return word.size() > 1 && word[0] == '-' &&
           (SameCaseBlind(word, "-r") || SameCaseBlind(word, "-w") || SameCaseBlind(word, "-mn") ||
            SameCaseBlind(word, "-def"));
}

// The area options that take the next word as their value.
bool TakesValue(std::string_view option)
{
    constexpr std::string_view WithValue[] = {"a",  "b",      "p",      "$m",        "lr",          "lw",
                                              "g",  "tooold", "toonew", "dupecheck", "dupehistory", "scan"};
    return std::any_of(std::begin(WithValue), std::end(WithValue),
                       [&](std::string_view known) { return SameCaseBlind(option, known); });
}

// The words of -d: one word, or the words from one beginning with a quote to
// one ending in a quote, a blank between them, the quotes taken off.
std::string DescriptionOf(Words& words)
{
    std::string text(NextWord(words));
    if (text.empty() || text[0] != '"')
        return text;
    // A lone quote is both first and last character, so it must not count as closed; the length
    // check also keeps pop_back below from meeting an empty text.
    bool closed = text.size() > 1 && text.back() == '"';
    while (!closed) {
        const std::string_view word = NextWord(words);
        // The line ended before a closing quote: the words so far are the description, and just
        // the opening quote is taken off.
        if (word.empty())
            break;
        text += ' ';
        text += word;
        closed = word.back() == '"';
    }
    text.erase(0, 1);
    if (closed)
        text.pop_back();
    return text;
}

void AddLink(std::string& links, std::string_view link)
{
    // The words are views into links itself, so the new link is appended after the loop, when a
    // reallocation can no longer spoil them.
    Words known{links};
    for (std::string_view word = NextWord(known); !word.empty(); word = NextWord(known))
        if (word == link)
            return;   // the ticker takes a link given twice once
    if (!links.empty())
        links += ' ';
    links += link;
}

// The options and links of a FileArea or FileAreaDefaults line; unknown
// options and other words are passed over.
struct AreaWords {
    bool passthrough = false;
    std::string links;
    std::string group;
    std::string description;
};

// Adds to what area already holds: links given before are kept and joined by new ones, while a
// group or description replaces the earlier one. ParseFileArea relies on this to start from the
// defaults.
void ReadAreaWords(Words& words, AreaWords& area)
{
    for (std::string_view word = NextWord(words); !word.empty(); word = NextWord(words)) {
        if (SameCaseBlind(word, "passthrough")) {
            area.passthrough = true;
        } else if (IsLinkAddress(word)) {
            AddLink(area.links, word);
            // Looks ahead on a copy and moves words on just past link options. The first other
            // word stays unread for the outer loop, which would otherwise lose it.
            Words after = words;
            while (IsLinkOption(NextWord(after)))
                words = after;
        } else if (word[0] == '-') {
            const std::string_view option = word.substr(1);
            if (SameCaseBlind(option, "d"))
                area.description = DescriptionOf(words);
            else if (SameCaseBlind(option, "g"))
                area.group = NextWord(words);
            else if (SameCaseBlind(option, "pass"))
                area.passthrough = true;
            else if (TakesValue(option))
                NextWord(words);
        }
    }
}

void ReadDefaults(FidoconfigState& state, std::string_view words)
{
    // Clearing first makes a new line replace the earlier defaults as a whole instead of adding to
    // them.
    state.defaults = {};
    if (words.size() >= 3 && SameCaseBlind(words.substr(0, 3), "off"))
        return;
    Words rest{words};
    AreaWords area;
    ReadAreaWords(rest, area);
    state.defaults = {area.passthrough, area.links, area.group};
}

std::string WithoutTrailingSlash(std::string_view path)
{
    // The length check keeps the root: "/files//" becomes "/files", but "/" stays "/".
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    return std::string(path);
}

Statement Unreadable(std::string why)
{
    return {StatementKind::Unreadable, {}, std::move(why)};
}

// The line must begin with the keyword, as it is cut by length. This holds for expanded lines too:
// a keyword recognised before expansion is made of letters, so no variable can have changed the
// front of the line.
std::string_view AfterKeyword(std::string_view line, std::string_view keyword)
{
    return SkipWhite(line.substr(keyword.size()));
}

// The preprocessor's conditions, read whether their branch is taken or not.
bool ReadCondition(FidoconfigState& state, std::string_view line, std::string_view keyword, Statement& statement)
{
    // Lets most other lines go after one comparison. The keyword is never empty here, because
    // ReadStatement has already returned for an empty line.
    if (const char first = UpperCase(keyword[0]); first != 'I' && first != 'E')
        return false;
    const auto misplaced = [&] { return state.branches.empty() || state.branches.back().inElse; };
    if (IsWord(keyword, "IF")) {
        // An expression that cannot be evaluated leaves this true, so its branch is opened as
        // taken. The branch is opened in spite of the error, or the matching "endif" would count
        // as misplaced.
        bool taken = true;
        if (!EvaluateCondition(AfterKeyword(ExpandVariables(state, line), keyword), taken))
            statement = Unreadable("Bad if expression");
        OpenBranch(state, taken);
    } else if (IsWord(keyword, "IFDEF") || IsWord(keyword, "IFNDEF")) {
        const std::string_view name = TrimWhite(AfterKeyword(ExpandVariables(state, line), keyword));
        std::string value;
        if (name.empty())
            statement = Unreadable("Bad " + std::string(keyword));
        // The comparison turns the answer round for "ifndef": a set variable gives true != true,
        // so the branch is not taken.
        OpenBranch(state, VariableValue(state, name, value) != IsWord(keyword, "IFNDEF"));
    } else if (IsWord(keyword, "ELSEIF") || IsWord(keyword, "ELIF")) {
        // Returns true although the line is unreadable, since it has been dealt with as a
        // condition; the open branches are left as they were.
        if (misplaced())
            return statement = Unreadable("Misplaced " + std::string(keyword)), true;
        FidoconfigState::Branch& branch = state.branches.back();
        bool taken = false;
        // Once a branch of this "if" was taken the expression is not evaluated, so a bad one goes
        // unreported there and the branch stays untaken.
        if (!branch.wasTrue &&
            !EvaluateCondition(AfterKeyword(ExpandVariables(state, line), keyword), taken))
            statement = Unreadable("Bad elseif expression");
        branch.state = taken;
        branch.wasTrue = branch.wasTrue || taken;
        Recompute(state);
    } else if (IsWord(keyword, "ELSE")) {
        if (misplaced())
            return statement = Unreadable("Misplaced else"), true;
        state.branches.back().inElse = true;
        // wasTrue covers all the branches before, so "else" is taken exactly when none of them
        // was.
        state.branches.back().state = !state.branches.back().wasTrue;
        Recompute(state);
    } else if (IsWord(keyword, "ENDIF")) {
        if (state.branches.empty())
            return statement = Unreadable("Misplaced endif"), true;
        state.branches.pop_back();
        Recompute(state);
    } else {
        return false;
    }
    return true;
}

// set NAME=VALUE: the value trimmed in front, and up to its closing quote
// when it begins with one.
Statement ReadSet(FidoconfigState& state, std::string_view line)
{
    const std::string_view rest = AfterKeyword(ExpandVariables(state, line), "set");
    const std::size_t equals = rest.find('=');
    if (equals == std::string_view::npos)
        return Unreadable("Incorrect set");
    std::string_view value = SkipWhite(rest.substr(equals + 1));
    if (!value.empty() && value[0] == '"') {
        std::size_t close = 1;
        // A quote behind a backslash does not close the value, and the backslash stays in it.
        // Without a closing quote the value runs to the end of the line.
        while (close < value.size() && !(value[close] == '"' && value[close - 1] != '\\'))
            ++close;
        value = value.substr(1, close - 1);
    }
    SetVariable(state, TrimWhite(rest.substr(0, equals)), value);
    return {};
}

void ReadCommentChar(FidoconfigState& state, std::string_view rest)
{
    // Another character is ignored and the one in force stays.
    if (!rest.empty() && CommentChars.find(rest[0]) != std::string_view::npos)
        state.commentChar = rest[0];
}

std::string_view KeywordOf(std::string_view line)
{
    std::size_t end = 0;
    while (end < line.size() && !IsWhite(line[end]))
        ++end;
    return line.substr(0, end);
}

} // namespace

FidoconfigState StartFidoconfig(std::string_view configPath)
{
    FidoconfigState state;
    // The path may be a host or a DOS one, so either slash ends the directory. It is kept with its
    // slash, "/etc/ftn/config" giving "/etc/ftn/"; a path without one leaves configdir unset.
    const std::size_t slash = configPath.find_last_of("/\\");
    // The escapes stand for themselves. As comments are cut before variables are replaced, "[#]"
    // brings a "#" into a line that would have ended there as a comment if written bare between
    // blanks.
    state.variables = {{"OS", "UNIX"}, {"module", "htick"}, {"[", "["}, {"`", "`"}, {"\"", "\""}, {"'", "'"},
                       {"#", "#"}};
    if (slash != std::string_view::npos)
        state.variables.emplace_back("configdir", configPath.substr(0, slash + 1));
    return state;
}

bool ContinuesLine(std::string_view line)
{
    // The blank is required: a line such as "C:\DIR\" does not go on.
    return line.size() >= 2 && line[line.size() - 1] == '\\' && line[line.size() - 2] == ' ';
}

std::string_view WithoutContinuation(std::string_view line)
{
    return line.substr(0, line.size() - 1);
}

Statement ReadStatement(FidoconfigState& state, std::string_view line)
{
    // Leading white space goes first, so that an indented comment character still counts as one at
    // the start of the line.
    line = WithoutComment(SkipWhite(line), state.commentChar);
    if (line.empty())
        return {};
    Statement statement;
    std::string_view keyword = KeywordOf(line);
    // Conditions come before the check of state.reading: a skipped branch must still see its
    // "else" and "endif", and count the "if" lines nested in it, or it could not end at the right
    // place.
    if (ReadCondition(state, line, keyword, statement) || !state.reading)
        return statement;
    if (IsWord(keyword, "SET"))
        return ReadSet(state, line);
    if (IsWord(keyword, "INCLUDE"))
        return {StatementKind::Include, TrimWhite(AfterKeyword(ExpandVariables(state, line), keyword)), {}};
    if (IsWord(keyword, "COMMENTCHAR")) {
        ReadCommentChar(state, AfterKeyword(line, keyword));
        return {};
    }
    // The words of most FileArea lines are expanded only when they are used.
    if (keyword.find('[') == std::string_view::npos && IsWord(keyword, "FILEAREA"))
        return {StatementKind::FileArea, AfterKeyword(line, keyword), {}, false};
    // From here the keyword itself may come from a variable, so it is taken again from the
    // expanded line. The keywords tested above are not tested again, apart from FileArea: a "set"
    // or "include" that comes out of a variable has no effect.
    line = ExpandVariables(state, line);
    keyword = KeywordOf(line);
    const std::string_view words = AfterKeyword(line, keyword);
    if (IsWord(keyword, "FILEAREA"))
        return {StatementKind::FileArea, words, {}};
    if (IsWord(keyword, "FILEAREADEFAULTS"))
        ReadDefaults(state, words);
    else if (IsWord(keyword, "PASSFILEAREADIR") && !words.empty())
        state.passFileAreaDir = WithoutTrailingSlash(words);
    else if (IsWord(keyword, "PASSFILEAREADIR"))
        return Unreadable("A path after PassFileAreaDir is missing");
    return {};
}

std::string_view ExpandedWords(FidoconfigState& state, const Statement& statement)
{
    // Words already expanded must not go through again: they may lie in state.expanded, which
    // would be cleared under them, and a "[" that came from a value would be read as a variable.
    return statement.expanded ? statement.words : ExpandVariables(state, statement.words);
}

std::string_view FileAreaTagOf(FidoconfigState& state, const Statement& statement)
{
    const std::string_view tag = FileAreaTag(statement.words);
    // Replaces the variables in all the words rather than in the tag alone, since a name such as
    // "[A B]" holds a blank and reaches past the first word.
    return tag.find('[') == std::string_view::npos ? tag : FileAreaTag(ExpandedWords(state, statement));
}

std::string_view FileAreaTag(std::string_view words)
{
    Words rest{words};
    const std::string_view tag = NextWord(rest);
    // Needs at least one character between the quotes, so a bare pair of quotes comes back as it
    // is and not as an empty tag.
    if (tag.size() > 2 && tag.front() == '"' && tag.back() == '"')
        return tag.substr(1, tag.size() - 2);
    return tag;
}

// Expects words whose variables are already replaced. When it returns false, area may hold a tag
// but is not complete.
bool ParseFileArea(const FileAreaDefaults& defaults, std::string_view words, FileAreaLine& area, std::string& why)
{
    area = {};
    Words rest{words};
    NextWord(rest);
    area.tag = FileAreaTag(words);
    if (area.tag.empty()) {
        why = "An areaname after FileArea is missing";
        return false;
    }
    // Starts from the defaults in force, so the line's own options add to them or replace them.
    AreaWords read{defaults.passthrough, defaults.links, defaults.group, {}};
    // The second word is tried on a copy. If it is no place and passthrough comes from the
    // defaults, rest still stands before it and ReadAreaWords reads it as an option: "TAG -d Text"
    // then keeps its description.
    Words afterTag = rest;
    const std::string_view place = NextWord(afterTag);
    if (SameCaseBlind(place, "passthrough")) {
        read.passthrough = true;
        rest = afterTag;
    } else if (place.find('/') != std::string_view::npos) {
        area.path = WithoutTrailingSlash(place);
        rest = afterTag;
    } else if (!read.passthrough) {
        why = "A pathname is missing";
        return false;
    }
    ReadAreaWords(rest, read);
    area.passthrough = read.passthrough;
    area.links = std::move(read.links);
    area.group = std::move(read.group);
    area.description = std::move(read.description);
    return true;
}
