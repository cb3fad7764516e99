// Which documents the site shows and what kind each file is: pictures by their first bytes, not
// their names; other files keep an extension only when a browser cannot run them as part of the
// site; nothing of a person shown by name only.
#include "site/media_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "site/tree_site_model.h"
#include "tests/support/lefebvre_tree.h"
#include "tree/media_path.h"

namespace {

using namespace std::string_literals;

TEST(MediaFiles, TheKindOfAFileByItsFirstBytes) {
  const struct {
    std::string bytes;
    const char* name;
    bool image;
    const char* extension;
  } cases[] = {
      {"\xFF\xD8\xFF\xE0 jfif", "portrait.JPG", true, ".jpg"},
      {"\x89PNG\r\n\x1A\n....", "photo.jpg", true, ".png"},  // a PNG named .jpg
      {"GIF89a....", "x", true, ".gif"},
      {"RIFF\x10\0\0\0WEBPVP8 "s, "img.webp", true, ".webp"},
      {"<html><script>alert(1)</script>", "photo.jpg", false, ".bin"},  // not a picture
      {"<svg onload=alert(1)>", "dessin.svg", false, ".bin"},
      {"<html>", "page.HTML", false, ".bin"},
      {"%PDF-1.4", "C:\\Actes\\Mariage.PDF", false, ".pdf"},
      {"bonjour", "notes.txt", false, ".txt"},
      {"bonjour", "sans-extension", false, ".bin"},
      {"RIFF\x10\0\0\0WAVE"s, "son.wav", false, ".wav"},
  };
  for (const auto& c : cases) {
    const MediaType type = MediaTypeOf(c.bytes, c.name);
    EXPECT_EQ(type.image, c.image) << c.name;
    EXPECT_EQ(type.extension, c.extension) << c.name;
  }
}

TEST(MediaFiles, WhereAFileLies) {
  tree::Header header;
  header.folder = "/home/marie/genealogie";
  EXPECT_EQ(tree::MediaFilePath(header, "photos/a.jpg"), "/home/marie/genealogie/photos/a.jpg");
  EXPECT_EQ(tree::MediaFilePath(header, "../a.jpg"), "/home/marie/genealogie/../a.jpg");
  EXPECT_EQ(tree::MediaFilePath(header, "/srv/a.jpg"), "/srv/a.jpg");
  EXPECT_EQ(tree::MediaFilePath(header, ""), "");
  header.folder = "/";
  EXPECT_EQ(tree::MediaFilePath(header, "a.jpg"), "/a.jpg");
  header.folder = "";  // read from standard input
  EXPECT_EQ(tree::MediaFilePath(header, "a.jpg"), "");
  EXPECT_EQ(tree::MediaFilePath(header, "/srv/a.jpg"), "/srv/a.jpg");
}

TEST(MediaFiles, OnlyTheDocumentsOfWhatIsShown) {
  testtree::LefebvreTree f;
  tree::FamilyTree& t = f.b.tree;
  for (int m = 0; m < 6; ++m) t.media.push_back(tree::Media{"", "f" + std::to_string(m), "", ""});
  t.persons[f.victor].media = {0};
  t.persons[f.marc].media = {1};                    // may be living
  t.persons[f.helene].media = {2};                  // confidential
  t.persons[f.victor].events[0].media = {3};        // his birth
  t.families[f.jb_marriage].events[0].media = {4};  // shown in full
  t.families[f.marc_family].media = {5};            // a partner may be living
  const std::vector<int> shown = MediaShown(BuildTreeSite(t, CivilDate{2025, 6, 15}, false));
  EXPECT_EQ(shown, (std::vector<int>{0, 3, 4}));
  EXPECT_EQ(MediaShown(BuildTreeSite(t, CivilDate{2025, 6, 15}, true)),
            (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

}  // namespace
