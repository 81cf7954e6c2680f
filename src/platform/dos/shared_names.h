#pragma once
// Which names of a directory the DOS environment could give to another
// entry, or give differently, once the directory lists its entries in
// another order or holds one entry more.

#include <vector>

#include "platform/dos/alias_making.h"

// One flag for each entry of the listing: true when the entry's name
// depends on the other entries. Such are every alias whose base another
// alias, twin or alias-like real name could be numbered under, and every
// entry that a twin could take its name from.
std::vector<bool> FindSharedNames(const std::vector<ListedName>& listed);
