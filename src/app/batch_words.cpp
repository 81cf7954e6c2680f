/*
 * Escapes a value for DOS or for a POSIX shell, one character at a time.
 */
#include "app/batch_words.h"

std::string DosBatchText(std::string_view value)
{
    std::string written;
    for (char c : value) {
        written += c;
        if (c == '%')
            written += '%';
    }
    return written;
}

std::string ShellWord(std::string_view value)
{
    std::string word = "'";
    for (char c : value) {
        // Closes the word, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
        if (c == '\'')
            word += "'\\''";
        else
            word += c;
    }
    return word + "'";
}
