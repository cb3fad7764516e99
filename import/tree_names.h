#pragma once
// The parts of a NAME that its sub-lines do not give, from its value.
#include "tree/tree_model.h"

// Fills the given names, the surname and the suffix that are still empty from `full`: the
// text before the slashes, between them and after them ("Jean /de La Fontaine/ Jr"), each
// trimmed. A given name from the value loses the NPFX it starts with ("Dr Jean" -> "Jean"),
// a surname from the value the SPFX ("de La Fontaine" -> "La Fontaine"). A value without
// slashes is all given names.
void FillNameParts(tree::PersonName& name);
