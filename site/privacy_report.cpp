/*
 * Turns the privacy verdicts stored in a TreeSite into French text for the user, and keeps a small
 * record by which two builds can be compared. PrivacyReport walks the persons, sorts them into
 * lists and asks PrivacyReason for the words of each line. PrivacyState writes the pages shown by
 * name only; ReadPrivacyState turns that text back into the set that a later PrivacyReport takes
 * as `previous`. One person number indexes site.persons, site.privacy and site.tree->persons
 * alike, so the three must stay in step.
 */
#include "site/privacy_report.h"

#include <vector>

#include "site/event_text.h"
#include "site/french_dates.h"

namespace {

// PrivacyState writes this line and ReadPrivacyState demands it to the byte, so changing it, even
// by an accent, makes it refuse the states written before.
const char kStateFirstLine[] = "gedcom-site : pages montrées par le nom seul, version 1";

std::string DateText(const CivilDate& d) {
  // Day and month are padded to two digits, the year is not: 3 July 2024 gives 03/07/2024.
  const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return two(d.day) + "/" + two(d.month) + "/" + std::to_string(d.year);
}

std::string NameOf(const TreeSite& site, int person) {
  return site.persons[person].name.empty() ? std::string("(sans nom)") : site.persons[person].name;
}

// "son père", "sa grand-mère", "son arrière-petit-fils", ... by the relative's sex.
std::string KinWord(Kinship kinship, int generations, char sex) {
  // A sex other than F or M leaves both false, and the choices below then fall to their neutral
  // word.
  const bool f = sex == 'F', m = sex == 'M';
  std::string word;
  switch (kinship) {
    case Kinship::kParent:
      word = f ? "mère" : m ? "père" : "parent";
      break;
    case Kinship::kChild:
      word = f ? "fille" : m ? "fils" : "enfant";
      break;
    case Kinship::kSibling:
      // Returned whole, because the neutral wording needs both "son" and "sa", which the single
      // possessive added at the end cannot give.
      return f ? "sa sœur" : m ? "son frère" : "son frère ou sa sœur";
    case Kinship::kSpouse:
      word = f ? "épouse" : m ? "époux" : "conjoint";
      break;
    case Kinship::kAncestor:
    case Kinship::kDescendant: {
      // One "arrière-" for each generation beyond the second: 2 gives "grand-mère", 4 gives
      // "arrière-arrière-grand-mère".
      for (int g = 2; g < generations; ++g) word += "arrière-";
      if (kinship == Kinship::kAncestor)
        word += f ? "grand-mère" : m ? "grand-père" : "grand-parent";
      else
        word += f ? "petite-fille" : m ? "petit-fils" : "petit-enfant";
      break;
    }
    case Kinship::kSelf:
      return "";
  }
  // French says "sa" only before a feminine word that starts with a consonant: "sa mère", but "son
  // épouse" and "son arrière-grand-mère". 0xC3 is the first UTF-8 byte of "é", which is enough to
  // tell "épouse" from the other words. Masculine and neutral words take "son" whatever their
  // first letter.
  const bool feminine_consonant = f && word.rfind("arrière-", 0) != 0 && word[0] != '\xC3';
  return (feminine_consonant ? "sa " : "son ") + word;
}

std::string EventText(const tree::Event* event) {
  if (event == nullptr) return "";
  return EventLabel(*event) + " : " + FrenchDate(event->date);
}

// "né", "née" by the person's sex; "né(e)" when it is not known.
std::string Born(const TreeSite& site, int person) {
  const char sex = site.tree->persons[person].sex;
  return sex == 'F' ? "née" : sex == 'M' ? "né" : "né(e)";
}

std::string Line(const TreeSite& site, int person, const std::string& why) {
  return "  - " + NameOf(site, person) + " (" + site.persons[person].page + ") : " + why + "\n";
}

}  // namespace

std::string PrivacyReason(const TreeSite& site, int person) {
  const PrivacyVerdict& v = site.privacy[person];
  const std::string years = std::to_string(kLivingYears);
  switch (v.rule) {
    case PrivacyRule::kRestricted:
      return "fiche marquée « " + site.tree->persons[person].restriction + " » (RESN)";
    case PrivacyRule::kDied:
      return "décès connu (" + EventText(v.event) + ")";
    case PrivacyRule::kBornLongAgo:
      return EventText(v.event) + ", il y a " + years + " ans ou plus";
    case PrivacyRule::kBornRecently:
      return EventText(v.event) + ", il y a moins de " + years + " ans ; aucun décès connu";
    // Another event can only bound the birth, so the year is worded as the latest possible one.
    case PrivacyRule::kLivedLongAgo:
      return "pas de naissance datée ; " + EventText(v.event) + " : " + Born(site, person) +
             " au plus tard en " + std::to_string(v.latest_birth_year);
    case PrivacyRule::kLivedRecently:
      return "pas de naissance datée ; sa date la plus ancienne (" + EventText(v.event) +
             ") laisse une naissance il y a moins de " + years + " ans ; aucun décès connu";
    case PrivacyRule::kRelativeOld:
    case PrivacyRule::kRelativeYoung: {
      // v.relative must be a real index here: it is -1 by default, and only these two rules read
      // it.
      const std::string after =
          "aucune date à son nom ; d'après " +
          KinWord(v.kinship, v.generations, site.tree->persons[v.relative].sex) + " " +
          NameOf(site, v.relative) + " (" + EventText(v.event) + ")";
      if (v.rule == PrivacyRule::kRelativeYoung)
        return after + ", sa naissance peut dater de moins de " + years +
               " ans ; aucun décès connu";
      return after + " : " + Born(site, person) + " en " + std::to_string(v.latest_birth_year) +
             " au plus tard";
    }
    case PrivacyRule::kNoDates:
      return "aucune date, ni à son nom ni à celui de ses proches (jusqu'à " +
             std::to_string(kGenerationsLookedAt) + " générations) ; aucun décès connu";
  }
  return "";
}

std::string PrivacyReport(const TreeSite& site, const std::string& site_folder,
                          const std::set<std::string>* previous) {
  std::string text = "Confidentialité du site « " + site.title + " »\n";
  text += "Site : " + site_folder + "/index.html\n";
  text += "Construit le " + DateText(site.today) + ".\n";
  text +=
      "Ce rapport n'est pas dans le site : il est pour vous seul. Relisez-le avant de publier.\n\n";

  // The lists test different fields. With show_all, name_only is false while private_by_rule still
  // holds, so a person hidden by the previous build stands in both: once as what the rule would
  // hide, once as newly shown.
  std::vector<int> hidden, newly_shown;
  for (size_t i = 0; i < site.persons.size(); ++i) {
    const int p = static_cast<int>(i);
    if (site.privacy[i].private_by_rule) hidden.push_back(p);
    // The page is the key between builds, as the state holds nothing else. A person whose page was
    // not in it, such as one new to the tree, is not reported as newly shown.
    if (previous != nullptr && !site.privacy[i].name_only && previous->count(site.persons[i].page))
      newly_shown.push_back(p);
  }
  if (site.show_all)
    text +=
        "Toutes les personnes sont montrées en entier (--tout). Sans --tout, la règle "
        "montrerait par leur nom seul " +
        std::to_string(hidden.size()) + " personne" + (hidden.size() >= 2 ? "s" : "") + " :\n";
  else
    text += "Personnes montrées par leur nom seul : " + std::to_string(hidden.size()) + "\n";
  for (int p : hidden) text += Line(site, p, PrivacyReason(site, p));

  text += "\nPersonnes montrées en entier depuis la construction précédente : ";
  // Null and an empty set differ: null says that there is nothing to compare with, an empty set
  // gives a count of 0.
  if (previous == nullptr) {
    text += "pas de construction précédente à comparer.\n";
  } else {
    text += std::to_string(newly_shown.size()) + "\n";
    for (int p : newly_shown) text += Line(site, p, PrivacyReason(site, p));
  }

  // The lines are gathered first because their count is written before them; with no problem the
  // whole section is left out.
  std::string documents;
  long left_out = 0;
  for (size_t m = 0; m < site.media.size(); ++m)
    if (!site.media[m].problem.empty()) {
      ++left_out;
      documents += "  - " + site.tree->media[m].file + " : " + site.media[m].problem + "\n";
    }
  if (left_out != 0)
    text += "\nDocuments que le site ne montre pas, faute d'avoir pu copier leur fichier : " +
            std::to_string(left_out) + "\n" + documents;

  const std::string years = std::to_string(kLivingYears);
  text +=
      "\nLa règle : une personne est montrée par son nom seul (sans date, lieu, événement, "
      "note, source ni document) quand sa fiche est marquée confidentielle (RESN "
      "confidential ou privacy), ou quand elle peut être vivante : aucun décès, inhumation "
      "ni crémation connus, et une naissance il y a moins de " +
      years +
      " ans. Sans date de naissance, sa date la plus ancienne dit quand elle vivait ; sans "
      "aucune date à son nom, ses proches datés les plus proches en jugent : un parent a au "
      "moins " +
      std::to_string(kParentYearsOlder) +
      " ans de plus qu'un enfant ; frères, sœurs et conjoints sont nés à moins de " +
      std::to_string(kSameGenerationYears) + " ans les uns des autres ; " +
      std::to_string(kYearsPerGeneration) +
      " ans de plus par génération plus éloignée. Sans aucun proche daté, elle peut être "
      "vivante.\n";
  return text;
}

std::string PrivacyState(const TreeSite& site) {
  std::string text = std::string(kStateFirstLine) + "\n";
  // name_only is tested, not private_by_rule, since the state records what the site really showed.
  // A build with show_all thus leaves the first line alone, and the next build finds nobody newly
  // shown.
  for (size_t i = 0; i < site.persons.size(); ++i)
    if (site.privacy[i].name_only) text += site.persons[i].page + "\n";
  return text;
}

std::set<std::string> ReadPrivacyState(std::string_view text, bool* valid) {
  std::set<std::string> pages;
  // The line feed is part of the match, so "version 10" does not pass for "version 1".
  const std::string first = std::string(kStateFirstLine) + "\n";
  const bool ok = text.substr(0, first.size()) == first;
  // Lets the caller tell a valid state that lists nobody from a refused text, as both return an
  // empty set.
  if (valid != nullptr) *valid = ok;
  if (!ok) return pages;
  for (size_t start = first.size(); start < text.size();) {
    const size_t end = text.find('\n', start);
    if (end == std::string_view::npos) break;  // a line cut short is not taken
    if (end > start) pages.emplace(text.substr(start, end - start));
    start = end + 1;
  }
  return pages;
}
