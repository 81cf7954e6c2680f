/*
 * Splits a host path into names by its text alone and joins leading names into an absolute path
 * again, without touching the file system.
 */
#include "platform/host/lexical_paths.h"

std::vector<std::string> LexicalComponents(std::string_view path)
{
    std::vector<std::string> components;
    std::size_t at = 0;
    // The last piece sets at past the size, which ends the loop; "/a/../b/" leaves only "b", its
    // empty pieces skipped.
    while (at <= path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view name = path.substr(at, end - at);
        if (name == "..") {
            if (!components.empty())
                components.pop_back();
        } else if (!name.empty() && name != ".") {
            components.emplace_back(name);
        }
        at = end + 1;
    }
    return components;
}

std::string JoinedHostPath(const std::vector<std::string>& components, std::size_t count)
{
    std::string path;
    // count must not exceed the number of components, as nothing checks it here.
    for (std::size_t i = 0; i < count; ++i)
        path += "/" + components[i];
    return path.empty() ? "/" : path;
}
