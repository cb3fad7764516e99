// Documents from the .ged to the site through the real programs (gedcom-import --site): a
// portrait beside the .ged copied into the site under a name of its bytes and shown on the
// person's page, another file copied and linked, a missing one reported by the importer and in
// the privacy report and shown nowhere, a symbolic link refused, and a document of a person
// who may be living not copied at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/import/import_runs.h"
#include "tests/support/database_writer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"
#include "tests/support/tree_site.h"

namespace {

using testtmux::ShellQuote;

// A PNG of one white pixel.
const char kPngBytes[] =
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00"
    "\x01"
    "\x08\x02\x00\x00\x00\x90\x77\x53\xDE\x00\x00\x00\x0C\x49\x44\x41\x54\x78\xDA\x63\xF8\xFF\xFF"
    "\x3F"
    "\x00\x05\xFE\x02\xFE\x33\x12\x95\x14\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82";
// The length is given because the bytes hold zeros: built from the pointer alone, the string would
// stop after the first eight. The minus one drops the zero that ends the literal.
const std::string kPng(kPngBytes, sizeof kPngBytes - 1);
const std::string kPdf = "%PDF-1.4\n% acte de mariage\n%%EOF\n";

// Jean, dead in 1900, has one document for each outcome: a portrait, a missing file, a titled PDF
// and a symbolic link. Lucie, born in 1990 with no death, has a portrait that does exist, so its
// absence from the site can't come from a missing file.
const char kGed[] =
    "0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n"
    "0 @I1@ INDI\n1 NAME Jean /DUPONT/\n1 SEX M\n1 BIRT\n2 DATE 3 MAR 1840\n1 DEAT\n2 DATE 1900\n"
    "1 OBJE\n2 FILE photos/jean.png\n2 FORM png\n"
    "1 OBJE\n2 FILE photos/absent.jpg\n2 TITL Photo perdue\n"
    "1 OBJE\n2 FILE actes/mariage.pdf\n2 TITL Acte de mariage\n"
    "1 OBJE\n2 FILE lien.png\n"
    "1 FAMS @F1@\n"
    "0 @I2@ INDI\n1 NAME Lucie /DUPONT/\n1 SEX F\n1 BIRT\n2 DATE 1990\n1 FAMC @F1@\n"
    "1 OBJE\n2 FILE photos/lucie.png\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n"
    "0 TRLR\n";

TEST(MediaRoad, APortraitCopiedAMissingFileReportedANameOnlyPersonsLeftAlone) {
  testdb::TempDir dir;
  std::filesystem::create_directories(dir.File("genealogie/photos"));
  std::filesystem::create_directories(dir.File("genealogie/actes"));
  testdb::WriteBytes(dir.File("genealogie/famille.ged"), kGed);
  testdb::WriteBytes(dir.File("genealogie/photos/jean.png"), kPng);
  testdb::WriteBytes(dir.File("genealogie/actes/mariage.pdf"), kPdf);
  const std::string lucie = kPng + std::string("lucie");  // other bytes, another name
  testdb::WriteBytes(dir.File("genealogie/photos/lucie.png"), lucie);
  // The link leads to a real picture, so it is refused for being a link and not for want of a
  // target.
  ASSERT_EQ(::symlink("photos/jean.png", dir.File("genealogie/lien.png").c_str()), 0);

  // The program runs one folder above the .ged, so photos/jean.png is found only if it is looked
  // for beside the .ged. The fixed date keeps Lucie at about 35 whatever the clock says.
  const testimport::ProgramRun run = testimport::RunShellIn(
      dir.path, "GEDCOM_SITE_TODAY=2025-06-15 exec " + ShellQuote(GEDCOM_IMPORT_BINARY) +
                    " --site genealogie/famille.ged arbre");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // The count is 1 and not 2: the link is there, though refused, so it is not among the files not
  // found.
  EXPECT_NE(run.out.find("Documents introuvables : 1 (fichier « photos/absent.jpg »)\n"),
            std::string::npos)
      << run.out;

  // The copies are recognised by their contents, since their names in the site are derived from
  // their bytes and are not written down here.
  const std::map<std::string, std::string> site = testtree::FilesUnder(dir.File("arbre/site"));
  std::string png_path, pdf_path;
  for (const auto& [path, bytes] : site) {
    if (bytes == kPng) png_path = path;
    if (bytes == kPdf) pdf_path = path;
    EXPECT_NE(bytes, lucie) << path << ": a document of a person who may be living";
    EXPECT_EQ(bytes.find(dir.path), std::string::npos) << path << " tells the user's folders";
  }
  ASSERT_NE(png_path, "") << "the portrait was not copied";
  EXPECT_EQ(png_path.rfind("medias/", 0), 0u);
  EXPECT_EQ(png_path.substr(png_path.size() - 4), ".png");
  ASSERT_NE(pdf_path, "");
  EXPECT_EQ(pdf_path.substr(pdf_path.size() - 4), ".pdf");
  std::string page;
  for (const auto& [path, bytes] : site) {
    // Whatever else stands under medias/ fails here, such as the link's copy under a second name:
    // its bytes would match, but one of the two paths would differ from png_path.
    if (path.rfind("medias/", 0) == 0 && path.find(".gedcom-site") == std::string::npos) {
      EXPECT_TRUE(path == png_path || path == pdf_path) << path << " should not be there";
    }
    if (path.rfind("personnes/", 0) == 0 && bytes.find("<h1><bdi>Jean DUPONT") != std::string::npos)
      page = bytes;
  }
  // The link climbs two folders because the person's page lies two levels below the root of the
  // site.
  const std::string href = "../../" + png_path;
  EXPECT_NE(page.find("<p class=\"portrait\"><a href=\"" + href + "\"><img src=\"" + href +
                      "\" alt=\"Portrait de Jean DUPONT\"></a></p>"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("<a href=\"../../" + pdf_path + "\">Acte de mariage</a>"), std::string::npos);
  // A document that could not be copied leaves neither its title nor its file name on the page.
  EXPECT_EQ(page.find("Photo perdue"), std::string::npos);
  EXPECT_EQ(page.find("absent.jpg"), std::string::npos);

  const std::string report = testdb::ReadBytes(dir.File("arbre/site-confidentialite.txt"));
  // Here the count is 2, each with its own reason: the missing file and the refused link.
  EXPECT_NE(report.find("Documents que le site ne montre pas, faute d'avoir pu copier leur "
                        "fichier : 2\n  - photos/absent.jpg : introuvable\n  - lien.png : lien "
                        "symbolique, refusé\n"),
            std::string::npos)
      << report;
  // Lucie's portrait was held back, not failed, and the report must not give its name away.
  EXPECT_EQ(report.find("lucie.png"), std::string::npos);
}

}  // namespace
