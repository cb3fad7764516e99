/*
 * Joins the path as text only, without looking at the disk.
 */
#include "tree/media_path.h"

namespace tree {

std::string MediaFilePath(const Header& header, const std::string& file) {
  if (file.empty()) return "";
  if (file[0] == '/') return file;
  if (header.folder.empty()) return "";
  // The root folder already ends in the slash.
  return header.folder == "/" ? "/" + file : header.folder + "/" + file;
}

}  // namespace tree
