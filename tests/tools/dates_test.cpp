// NormalizeDate over the forms dates are written in: its result and what it leaves in the
// caller's variable.
#include "tools/dates.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct DateCase {
  std::string given;
  std::string result;
  std::string afterwards;  // the caller's variable after the call
};

void PrintTo(const DateCase& c, std::ostream* os) {
  *os << '"' << c.given << '"';
}

class NormalizeDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(NormalizeDateTest, GivesTheFixedFormAndRewritesOnlyMonthNames) {
  std::string date = GetParam().given;
  EXPECT_EQ(NormalizeDate(date), GetParam().result);
  EXPECT_EQ(date, GetParam().afterwards);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NormalizeDateTest,
    ::testing::Values(
        DateCase{"12 Jan 1850", "12/01/1850", "12/01/ 1850"},
        DateCase{"1 Fev 1850", "01/02/1850", "01/02/ 1850"},
        DateCase{"12 Jui 1850", "12/06/1850", "12/06/ 1850"},  // "Jui" is June
        DateCase{"12 Jul 1850", "12/07/1850", "12/07/ 1850"},
        DateCase{"Jan 1850", "\?\?/\?\?/1850", "Jan 1850"},
        DateCase{"1850", "\?\?/\?\?/1850", "1850"}, DateCase{"850", "\?\?/\?\?/0850", "850"},
        DateCase{"12/05", "\?\?/12/0005", "12/05"},
        DateCase{"12.05.1850", "12/05/1850", "12.05.1850"},
        DateCase{"12-05-1850", "12/05/1850", "12-05-1850"},
        DateCase{"12 05 1850", "12/05/1850", "12 05 1850"}, DateCase{"", "\?\?/\?\?/\?\?\?\?", ""},
        DateCase{"sans date", "\?\?/\?\?/\?\?\?\?", "sans date"},
        DateCase{"12/05/0000", "\?\?/\?\?/\?\?\?\?", "12/05/0000"},
        DateCase{"31/04/1850", "\?\?/04/1850", "31/04/1850"},
        DateCase{"30/02/1850", "\?\?/02/1850", "30/02/1850"},
        DateCase{"29/02/1851", "29/02/1851", "29/02/1851"},  // no leap-year rule
        DateCase{"31/12/1850", "31/12/1850", "31/12/1850"},
        DateCase{"05/13/1850", "\?\?/\?\?/1850", "05/13/1850"},
        DateCase{"00/05/1850", "\?\?/05/1850", "00/05/1850"},
        DateCase{"123/05/18505", "12/05/1850", "123/05/18505"},
        DateCase{" 5/ 9/ 1792", "05/09/1792", " 5/ 9/ 1792"},  // the converter's form
        DateCase{"3 4 5 1850", "04/05/1850", "3 4 5 1850"},    // only three groups count
        // Month names in any letter case, as GEDCOM writes them.
        DateCase{"12 JAN 1850", "12/01/1850", "12/01/ 1850"},
        DateCase{"12 jan 1850", "12/01/1850", "12/01/ 1850"},
        DateCase{"1 DEC 1850", "01/12/1850", "01/12/ 1850"},
        DateCase{"25 AOU 1850", "25/08/1850", "25/08/ 1850"},
        DateCase{"3 JUI 1850", "03/06/1850", "03/06/ 1850"},
        DateCase{"12 Abc 1850", "\?\?/12/1850", "12 Abc 1850"},
        DateCase{"1 Jan", "\?\?/01/0001", "01/01/"},        // no year: the last number is taken
        DateCase{"12 Ja", "\?\?/\?\?/0012", "12 Ja"},       // too short for a name
        DateCase{"12Jan1850", "01/01/1850", "01/01/1850"},  // name at 3-5: the day is cut
        // "Jui" then an "l" is July ("juillet", "juil."); any other "Jui", and "juin", is June.
        DateCase{"14 juillet 1789", "14/07/1789", "14/07/llet 1789"},
        DateCase{"14 Juillet 1789", "14/07/1789", "14/07/llet 1789"},
        DateCase{"1 JUILLET 1789", "01/07/1789", "01/07/LLET 1789"},
        DateCase{"4 juil. 1789", "04/07/1789", "04/07/l. 1789"},
        DateCase{"14 juin 1789", "14/06/1789", "14/06/n 1789"},
        DateCase{"14 Juin 1789", "14/06/1789", "14/06/n 1789"},
        // The accented spellings in code page 437, in any case: "\x82" is e acute, "\x90" its
        // capital, "\x96" u circumflex.
        DateCase{"1 D\x82"
                 "c 1850",
                 "01/12/1850", "01/12/ 1850"},
        DateCase{"1 D\x90"
                 "C 1850",
                 "01/12/1850", "01/12/ 1850"},
        DateCase{"12 f\x82v 1850", "12/02/1850", "12/02/ 1850"},
        DateCase{"12 F\x90V 1850", "12/02/1850", "12/02/ 1850"},
        DateCase{"15 ao\x96t 1850", "15/08/1850", "15/08/t 1850"},
        DateCase{"15 AO\x96T 1850", "15/08/1850", "15/08/T 1850"},
        DateCase{"1 F\x82vrier 1850", "01/02/1850", "01/02/rier 1850"},
        // Other letters outside ASCII are not folded: "\x8A" (e grave) is no month.
        DateCase{"1 D\x8A"
                 "c 1850",
                 "\?\?/01/1850",
                 "1 D\x8A"
                 "c 1850"}));

}  // namespace
