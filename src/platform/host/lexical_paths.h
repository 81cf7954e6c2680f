#pragma once
// Host paths as text: "." and ".." taken as they stand, without looking at
// links, as a path is written for the host's shell.

#include <string>
#include <string_view>
#include <vector>

// The names of a path after "." and ".." are taken by their text; the root
// is not left upwards.
std::vector<std::string> LexicalComponents(std::string_view path);

// The absolute host path of the first count of those names; "/" for none.
std::string JoinedHostPath(const std::vector<std::string>& components, std::size_t count);
