// A PNG file that cannot be written whole says why, in the system's words, and leaves nothing
// behind: the folder missing, the picture empty (or of a negative size), the data refused when
// the file is closed.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/picture/png_writer.h"
#include "png_reference.h"
#include "process_support.h"

namespace curvarium {
namespace {

namespace fs = std::filesystem;

RgbImage Picture(int width, int height) {
    RgbImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(std::max(width * height, 0)), 0x336699u);
    return image;
}

TEST(PngWriter, AFileThatCannotBeWrittenWholeSaysWhyAndIsRemoved) {
    const fs::path dir = fs::temp_directory_path() / ("curvarium-png-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string reason;
    EXPECT_FALSE(WritePng((dir / "gone" / "a.png").string(), Picture(2, 2), &reason));
    EXPECT_EQ(reason, "No such file or directory");
    for (auto [width, height] : {std::pair{0, 2}, std::pair{2, 0}, std::pair{-1, 2}}) {
        reason.clear();
        EXPECT_FALSE(WritePng((dir / "b.png").string(), Picture(width, height), &reason));
        EXPECT_EQ(reason, "empty picture") << width << "x" << height;
        EXPECT_FALSE(EncodePng(Picture(width, height))) << width << "x" << height;
    }
    EXPECT_FALSE(fs::exists(dir / "b.png"));

    // A file size limit far below the file: the bytes wait in the stream's buffer and are
    // refused when it is closed.
    reason.clear();
    bool written = true;
    {
        const testing::FileSizeLimit limit(10);
        ASSERT_TRUE(limit.ok());
        written = WritePng((dir / "c.png").string(), Picture(4, 4), &reason);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(reason, std::strerror(EFBIG));
    EXPECT_FALSE(fs::exists(dir / "c.png"));

    EXPECT_TRUE(WritePng((dir / "d.png").string(), Picture(4, 4), &reason));
    EXPECT_GT(fs::file_size(dir / "d.png"), 10u);
    fs::remove_all(dir);
}

// A picture one pixel wide or one pixel high is a picture: written, and read back the same; made
// in memory, it is the same file.
TEST(PngWriter, PicturesOfOnePixelRowOrColumnAreWritten) {
    const fs::path dir =
        fs::temp_directory_path() / ("curvarium-png-thin-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (auto [width, height] : {std::pair{1, 1}, std::pair{1, 5}, std::pair{5, 1}}) {
        const std::string path = (dir / "thin.png").string();
        RgbImage image = Picture(width, height);
        image.pixels.back() = 0xFFAA00;
        ASSERT_TRUE(WritePng(path, image)) << width << "x" << height;
        const auto back = testing::ReadReferencePng(path);
        ASSERT_TRUE(back) << width << "x" << height;
        EXPECT_EQ(back->pixels, image.pixels) << width << "x" << height;
        // The bytes made in memory are the file's.
        std::ifstream file(path, std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
        EXPECT_EQ(EncodePng(image), written) << width << "x" << height;
    }
    fs::remove_all(dir);
}

// The PC's colours are sRGB colours: the file says so (an sRGB chunk), so that a viewer that
// manages colour shows them as the screen did instead of guessing.
TEST(PngWriter, SaysItsColoursAreSrgb) {
    const auto png = EncodePng(Picture(4, 3));
    ASSERT_TRUE(png);
    EXPECT_NE(png->find("sRGB"), std::string::npos);
}

}  // namespace
}  // namespace curvarium
