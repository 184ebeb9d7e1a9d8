/*
 * Writes small pictures to a temporary folder and reads them back, singly and as a whole folder.
 * The fixture gives each test an empty folder and removes it afterwards, so the files one test
 * leaves cannot change what the next one loads.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/render/picture.h"

using namespace tt;
namespace fs = std::filesystem;

namespace {

class PictureFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test programs running side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("tt_pictures_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(PictureFiles, SavedPicturesLoadBackPixelForPixel) {
    PictureRef p = Picture::Solid(3, 2, 10, 20, 30, 200);
    // Changes the red byte of the first pixel alone. With 3 pixels of 4 bytes per row, a picture
    // loaded upside down would have it at byte 12.
    p->rgba[0] = 255;  // the top-left pixel stays top left
    // The folder "sub" does not exist yet, so saving has to create it.
    ASSERT_TRUE(p->SavePng(dir / "sub" / "a.png"));
    std::string error;
    PictureRef q = Picture::Load(dir / "sub" / "a.png", &error);
    ASSERT_TRUE(q) << error;
    EXPECT_EQ(q->width, 3);
    EXPECT_EQ(q->height, 2);
    EXPECT_EQ(q->rgba, p->rgba);
    EXPECT_EQ(q->name, "a");
    EXPECT_FALSE(Picture().SavePng(dir / "empty.png"));
}

TEST_F(PictureFiles, BrokenOrMissingFilesSayWhichFile) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(dir / "broken.png") << "not a picture";
    std::string error;
    EXPECT_EQ(Picture::Load(dir / "broken.png", &error), nullptr);
    EXPECT_NE(error.find("broken.png"), std::string::npos);
    EXPECT_EQ(Picture::Load(dir / "missing.png", &error), nullptr);
    EXPECT_NE(error.find("missing.png"), std::string::npos);
}

TEST_F(PictureFiles, FoldersLoadInNameOrderSkippingTheRest) {
    Picture::Solid(1, 1, 1, 1, 1)->SavePng(dir / "b.png");
    // Written second and with a capital extension, yet expected first.
    Picture::Solid(1, 1, 2, 2, 2)->SavePng(dir / "a.PNG");
    Picture::Solid(1, 1, 3, 3, 3)->SavePng(dir / "c.png");
    std::ofstream(dir / "notes.txt") << "text";
    // Has the right extension but does not decode, so it is left out without stopping the rest.
    std::ofstream(dir / "d.png") << "broken";
    auto all = Picture::LoadFolder(dir);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->name, "a");
    EXPECT_EQ(all[1]->name, "b");
    EXPECT_EQ(all[2]->name, "c");
    EXPECT_TRUE(Picture::LoadFolder(dir / "nowhere").empty());
}

}  // namespace
