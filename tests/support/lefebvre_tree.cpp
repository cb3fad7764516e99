/*
 * Fills the tree in the constructor through the Builder b, and keeps each person's index in a
 * member for the tests. Persons come first, because events and families refer to them by index;
 * the families then join them. Details such as citations, notes, restrictions and the title are
 * written straight into b.tree.
 */
#include "tests/support/lefebvre_tree.h"

namespace testtree {

using tree::DateModifier;

LefebvreTree::LefebvreTree() {
  // The order of these calls fixes the indices, so a person inserted in the middle shifts those
  // after it.
  victor = b.Person("Victor /LEFEBVRE/", 'M');
  pierre = b.Person("Pierre /LEFEBVRE/", 'M');
  anne = b.Person("Anne /GARNIER/", 'F');
  jean_baptiste = b.Person("Jean-Baptiste /LEFEBVRE/", 'M');
  marie_therese = b.Person("Marie-Thérèse /DUBOIS/", 'F');
  louise = b.Person("Louise /LEFEBVRE/", 'F');
  paul = b.Person("Paul /LEFEBVRE/", 'M');
  rose = b.Person("Rose /MARTIN/", 'F');
  jacques = b.Person("Jacques /LEFEBVRE/", 'M');
  ivan = b.Person("Иван /Петров/", 'M');
  leon = b.Person("Léon /Петров/", 'M');
  emile = b.Person("Émile /LEFEBVRE/", 'M');
  henri = b.Person("Henri /LEFEBVRE/", 'M');
  marc = b.Person("Marc /LEFEBVRE/", 'M');
  julie = b.Person("Julie /ROUX/", 'F');
  camille = b.Person("Camille /LEFEBVRE/", 'F');
  theo = b.Person("Théo /LEFEBVRE/", 'M');
  helene = b.Person("Hélène /LEFEBVRE/", 'F');
  gustave = b.Person("Gustave /LEFEBVRE/", 'M');
  la_fontaine = b.Person("Jean /de La Fontaine/", 'M');

  const std::string rouen = "Rouen, Seine-Maritime, Normandie, France";
  b.Event(victor, "BIRT", Day(1840, 3, 3), rouen);
  // Zero for day and month leaves only the year: a span from 1860 to 1880.
  b.Event(victor, "OCCU", Between(DateModifier::kFromTo, {0, 0, 1860}, {0, 0, 1880})).value =
      "tonnelier";
  b.Event(victor, "DEAT", Day(1900, 0, 0, DateModifier::kAbout));
  const int registers = b.Source("Registres paroissiaux de Rouen");
  // events[0] is the birth because it was added first; an event put before it would get the
  // citation instead.
  b.tree.persons[victor].events[0].citations.push_back(
      tree::Citation{registers, "f° 12", "Le trois mars mil huit cent quarante", "3", {}});
  b.tree.persons[victor].notes.push_back(b.Note("Tonnelier à Rouen.\nMaître en 1870."));
  b.Event(pierre, "BIRT", Day(1810, 1, 1), rouen);
  b.Event(pierre, "DEAT", Day(1880, 0, 0, DateModifier::kBefore));
  b.Born(anne, 1815);
  b.Event(anne, "DEAT", Day(1870, 0, 0, DateModifier::kAfter));
  b.Event(jean_baptiste, "BIRT", Day(1768, 7, 14), rouen);
  b.Died(jean_baptiste, 1861);
  b.Born(marie_therese, 1770, 9, 2);
  b.Died(marie_therese, 1850);
  // The same day in two calendars: day 5 of month 2 (brumaire), year 2, is 26 October 1793.
  b.Event(louise, "BIRT", InCalendar(tree::Calendar::kFrenchRepublican, {5, 2, 2}, {26, 10, 1793}));
  b.Died(louise, 1870);
  b.Born(rose, 1780);
  b.Died(rose, 1870);
  b.Born(jacques, 1812);
  b.Born(ivan, 1790);
  b.Died(ivan, 1850);
  b.Born(leon, 1820);
  b.Born(emile, 1870);
  b.Died(emile, 1940);
  b.Born(henri, 1905);
  b.Died(henri, 1990);
  b.Event(marc, "BIRT", Day(1960, 4, 2), "Lyon");
  b.Event(marc, "OCCU").value = "ingénieur";
  b.tree.persons[marc].notes.push_back(b.Note("Habite rue des Lilas"));
  b.Event(camille, "BIRT", Day(1990, 5, 6), "Villeurbanne");
  b.Born(helene, 1842);
  b.Died(helene, 1900);
  b.tree.persons[helene].restriction = "confidential";
  b.Born(gustave, 1845);
  b.Died(gustave, 1910);
  b.tree.persons[gustave].restriction = "locked";
  // The nickname holds markup, so a page that wrote it unescaped would gain a real b element.
  b.tree.persons[gustave].names[0].nickname = "<b>Gus</b>";
  b.Born(la_fontaine, 1621, 7, 8);
  b.Died(la_fontaine, 1695);

  // Pierre (1810) stands before Louise (1793), with the undated Paul between them, so sorting by
  // birth would change this order.
  jb_marriage = b.Family(jean_baptiste, marie_therese, {pierre, paul, louise});
  b.FamilyEvent(jb_marriage, "MARR", Day(1789, 5, 12), "Rouen, Saint-Maclou");
  second_marriage = b.Family(jean_baptiste, rose, {jacques});
  b.FamilyEvent(second_marriage, "MARR", Day(1811));
  pierre_family = b.Family(pierre, anne, {victor, helene, gustave});
  louise_family = b.Family(ivan, louise, {leon});
  // -1 stands for the spouse who is not known. These three families link Victor to Marc; no member
  // keeps their indices.
  b.Family(victor, -1, {emile});
  b.Family(emile, -1, {henri});
  b.Family(henri, -1, {marc});
  marc_family = b.Family(marc, julie, {camille, theo});
  b.FamilyEvent(marc_family, "MARR", Day(2015, 6, 20), "Lyon");
  b.tree.header.title = "Famille Lefebvre";
}

}  // namespace testtree
