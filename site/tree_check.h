#pragma once
// GEDCOM.txt and GEDCOM.sqlite side by side: the site is made from the tree only when every line
// of GEDCOM.txt is the tree's person of that number, by the line's identifier and its name
// fields. A tree file of another import (or a GEDCOM.txt of another export) is told apart before
// anything is written. Pure.
#include <string>
#include <vector>

#include "site/gedcom_txt.h"
#include "tree/tree_model.h"

struct TreeMatch {
  long bad_line = 0;    // 0 when every line matches; else the first that does not, from 1
  std::string problem;  // what differs, in French: the line, its person, the tree's person
};

// Line n must carry an identifier that is a person number, held by a person of the tree (by
// Person::number), whose record_surname and record_given are the line's name fields: both
// compared in UTF-8 (the line's code page 437 read as the tree reads it), spaces at either end
// aside.
TreeMatch MatchGedcomTxtToTree(const std::vector<PersonLine>& lines, const tree::FamilyTree& tree);
