// Draws every picture and synthesises every sound of the game's art kit into a content folder.
//   art-generator <content folder> [--sheet <contact sheet.png>] [--font <font.ttf>]
#include <iostream>
#include <string>

#include "Pictures.h"

// Exit code 2 means a bad command line, 1 that loading, drawing or writing went wrong.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: art-generator <content folder> [--sheet <file.png>] [--font <file.ttf>]\n";
        return 2;
    }
    std::string sheetPath;
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--sheet") {
            sheetPath = argv[i + 1];
        } else if (option == "--font") {
            fontPath = argv[i + 1];
        } else {
            std::cerr << "unknown option " << option << '\n';
            return 2;
        }
    }
    std::string error;
    // Loaded before the kit draws, so a missing font ends the run with no file written.
    const auto font = ArtKit::TextShape::Load(fontPath, error);
    if (!font) {
        std::cerr << error << " (install fonts-dejavu-core or pass --font)\n";
        return 1;
    }
    // One kit goes through every step, so a later step can find pictures of an earlier one; the
    // order here is also the order of the printed list.
    ArtKit::Kit kit(argv[1]);
    ArtKit::MakeUiPictures(kit);
    ArtKit::MakeObjectPictures(kit);
    ArtKit::MakeLevelPictures(kit);
    ArtKit::MakeSplashPictures(kit, *font);
    ArtKit::MakeSounds(kit);
    ArtKit::MakeTapPictures(kit);
    ArtKit::MakeTapSounds(kit);
    ArtKit::MakeStorePictures(kit);
    if (!sheetPath.empty() && !kit.ContactSheet().WritePng(sheetPath, error)) {
        std::cerr << error << '\n';
        return 1;
    }
    // Paths go to standard output and errors to standard error, so the list can be piped. The
    // contact sheet is not in it, as it bypasses Picture.
    for (const std::string& path : kit.Written()) {
        std::cout << path << '\n';
    }
    return kit.Failed() ? 1 : 0;
}
