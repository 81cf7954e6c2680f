// kelmo-picture: pictures drawn with the shell font.
//
//   kelmo-picture glyphs OUT.png          the glyph sheet of all 256 codes
//   kelmo-picture screen CELLS OUT.png    a saved text page of 4000 bytes
//                                         (character, then attribute)

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "picture/glyph_sheet.h"
#include "picture/png_file.h"
#include "picture/screen_picture.h"
#include "platform/console/screen_memory.h"

namespace {

// Returns 2, so a script can tell a wrong command line from a failed read or write, which gives 1.
int Usage()
{
    std::fputs("usage: kelmo-picture glyphs OUT.png\n"
               "       kelmo-picture screen CELLS OUT.png\n", stderr);
    return 2;
}

// Turns WritePng's result into the exit status of the program: 0 when written, otherwise a message
// and 1.
int Save(const Image& image, const std::string& path)
{
    if (WritePng(image, path))
        return 0;
    std::fprintf(stderr, "kelmo-picture: cannot write %s\n", path.c_str());
    return 1;
}

int DrawSavedScreen(const std::string& cellsPath, const std::string& outPath)
{
    // Binary mode matters: a text mode that converts line ends could drop or change cell bytes and
    // shift every later character and attribute.
    std::ifstream in(cellsPath, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // RenderScreen takes a bare pointer without a length, so the size is checked first. A file
    // that cannot be opened yields no bytes and ends here too.
    if (bytes.size() != sizeof ScreenBuffer) {
        std::fprintf(stderr, "kelmo-picture: %s is not a text page of %zu bytes\n", cellsPath.c_str(),
                     sizeof ScreenBuffer);
        return 1;
    }
    return Save(RenderScreen(reinterpret_cast<const std::uint8_t*>(bytes.data())), outPath);
}

} // namespace

int main(int argc, char** argv)
{
    // The program name is left out, so args[0] is the command word.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "glyphs")
        return Save(GlyphSheet(), args[1]);
    if (args.size() == 3 && args[0] == "screen")
        return DrawSavedScreen(args[1], args[2]);
    return Usage();
}
