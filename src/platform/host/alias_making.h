#pragma once
// The short names that the DOS environment running the batch file gives the
// entries of one host directory. It reads the directory once, in the order
// the host lists it, and names each entry as it comes: a name it can take
// as an 8.3 name keeps its upper-cased form unless an entry read earlier
// already holds it; every other entry gets a NAME~N alias whose number it
// finds among the aliases made so far. The batch file is only right when
// kelmopad makes the very same names, so this follows that environment step
// for step, its quirks included. Plain functions over host bytes.

#include <string>
#include <string_view>
#include <vector>


// The name as the environment reads it before it shortens it: ASCII letters
// upper-cased, other bytes as they are, blanks removed, and leading dots
// dropped when more than three characters follow the first dot.
struct ReadName {
    std::string text;
    std::size_t baseLength = 0;   // the characters before the first dot
    bool hasDot = false;
    bool mustNumber = false;      // blanks, dropped dots or a base over 8
};
ReadName ReadNameOf(std::string_view hostName);

struct ListedName {
    std::string shortName;   // as the environment shows and finds it
    unsigned number = 0;     // the N of a NAME~N alias; 0 for a name taken as it is
    bool nameTwice = false;  // the environment gave this name to another entry as well
};

// The names of a directory's entries given in listing order ("." and ".."
// among them where the host lists them), in the same order.
std::vector<ListedName> NameAsListed(const std::vector<std::string>& hostNames);

// The alias of a read name with a number: the base cut so that base, "~"
// and the number fit 8 characters, and the first three characters after the
// last dot.
std::string AliasOf(const ReadName& read, unsigned number);
