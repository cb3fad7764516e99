#pragma once
// A small tree over seven generations for the site's tests, on today = 15 June 2025:
//   Jean-Baptiste LEFEBVRE (1768-1861) married Marie-Thérèse DUBOIS (1770-1850) in 1789:
//     Pierre (1810), Paul (no date), Louise (5 brumaire an II) in the file's order;
//   and Rose MARTIN in 1811: Jacques (1812), half-brother of the three.
//   Pierre and Anne GARNIER: Victor (1840, number 1, the root), Hélène (RESN confidential),
//     Gustave (RESN locked).
//   Louise and Иван Петров: Léon Петров (1820), Victor's cousin.
//   Victor, no wife known: Émile (1870-1940) -> Henri (1905-1990) -> Marc (1960) and his wife
//     Julie ROUX (no date): Camille (1990) and Théo (no date). Marc, Julie, Camille and Théo may
//     be living; Hélène is confidential.
//   Jean de La Fontaine (1621-1695), on his own.
// Persons are numbered from Victor, in the order of the indices below.
#include "tests/support/tree_fixture.h"

namespace testtree {

struct LefebvreTree {
  Builder b;
  int victor, pierre, anne, jean_baptiste, marie_therese, louise, paul, rose, jacques, ivan, leon,
      emile, henri, marc, julie, camille, theo, helene, gustave, la_fontaine;
  int jb_marriage, second_marriage, pierre_family, louise_family, marc_family;
  LefebvreTree();
};

}  // namespace testtree
