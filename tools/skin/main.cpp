// velmora_skin: draws the whole skin and writes it into the folder given on
// the command line (the repository keeps its output in ui/skin/). The same
// program always writes the same bytes.
#include "cursor_and_icon.h"
#include "gif_file.h"
#include "palette.h"
#include "pictures.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// Replaces any existing file. A failed open leaves the stream in a failed state, so the test after
// the write reports that too.
void WriteFile(const std::string& path, const skin::Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error(path + ": cannot write");
}

// The folder must already exist, since nothing here creates it. An exception stops the run and
// leaves the files written so far in place.
void WriteSkin(const std::string& folder) {
    std::vector<skin::Picture> pictures = skin::TitleButtonPictures();
    pictures.push_back(skin::BackgroundPicture());
    // The three functions share one signature, so they can sit in a list and be called in turn.
    // Each returned vector lives until its inner loop ends, which lets its pictures be moved out.
    for (auto* group : {skin::CommandTilePictures, skin::SitePictures, skin::HelpPictures})
        for (skin::Picture& p : group())
            pictures.push_back(std::move(p));
    for (const skin::Picture& p : pictures)
        skin::WriteGif(folder + "/" + p.name + ".gif", skin::Index(p.image, p.tableSize, p.exact));

    WriteFile(folder + "/hand.cur", skin::HandCursorFile());
    const skin::IconFiles icon = skin::ApplicationIcon();
    WriteFile(folder + "/velmora.ico", icon.ico);
    // Numbers the images as the group directory does, by position from kFirstIconId: three images
    // give icon-30001.bin to icon-30003.bin.
    for (size_t i = 0; i < icon.images.size(); ++i)
        WriteFile(folder + "/icon-" + std::to_string(skin::kFirstIconId + i) + ".bin",
                  icon.images[i]);
    WriteFile(folder + "/icon-group.bin", icon.group);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    // Exit status 2 means wrong usage and 1 a failure while drawing or writing.
    try {
        WriteSkin(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora_skin: %s\n", e.what());
        return 1;
    }
    return 0;
}
