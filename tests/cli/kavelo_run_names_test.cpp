// kavelo-run, the program itself, on small databases whose names and formats
// once crashed it or made it fail: it must run each saved query and print the rows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/program_folder.h"
#include "query/query_fixture.h"
#include "query/query_tree_ids.h"
#include "query/small_databases.h"
#include "saved/query_file.h"
#include "support/sqlite_file.h"

namespace kavelo::test {
namespace {

class KaveloRunOnNames : public QueryFixture {
protected:
    // Writes the statements into a fresh database file, opens it and picks the main table. The
    // table is remembered because RunProgram saves it with the query.
    void Prepare(const std::vector<std::string>& statements, const std::string& main_table) {
        const std::string file = folder.File("fixture.db3");
        ASSERT_EQ(WriteSQLiteFile(file, statements), "");
        Open(file);
        Main(main_table);
        main_table_ = main_table;
    }

    // Saves the designer's query, runs kavelo-run on it; the exit status, and its output in `out`.
    int RunProgram(const std::string& view, std::string& out) {
        // The query is saved in German before each run, so the program reads the designer's
        // current tree and not an earlier save.
        const std::string query = folder.File("query.kavelo");
        EXPECT_TRUE(SaveQueryFile(query, designer->QueryTree(), designer->FilterTree(), {false, main_table_},
                                  UiLanguage::German));
        const std::string output = folder.File("out.tsv");
        // Every path is in single quotes for the shell because folder names may hold spaces.
        // Standard output and errors go to files that are read back whole afterwards.
        const std::string command = "'" + (ProgramFolder() / "kavelo-run").string() + "' --db '" +
                                    folder.File("target.db3") + "' --settings '" + settings.path +
                                    "' --view " + view + " --run '" + query + "' > '" + output + "' 2> '" +
                                    folder.File("err.txt") + "'";
        const int status = std::system(command.c_str());
        std::ostringstream text;
        text << std::ifstream(output).rdbuf();
        out = text.str();
        std::ostringstream errors;
        errors << std::ifstream(folder.File("err.txt")).rdbuf();
        errors_ = errors.str();
        // A normal exit gives its own code. A death by signal becomes 128 plus the signal number,
        // as in the shell, so a crash never looks like success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::string main_table_;
    std::string errors_;
};

// The two aliases differ only in letter case, which SQL identifiers ignore. The second therefore
// gets the suffix 1, so both columns survive in the list and grouped statements.
TEST_F(KaveloRunOnNames, AliasesDifferingOnlyInLetterCase) {
    Prepare(kNamesDatabase, "Ab");
    Show("Ab", "c_d");
    Show("ab_c", "D");
    std::string out;
    ASSERT_EQ(RunProgram("list", out), 0) << errors_;
    EXPECT_EQ(out, "Ab_c_d\tab_c_D1\nnorth\t10\nnorth\t20\nsouth\t5\n");
    ASSERT_EQ(RunProgram("grouped", out), 0) << errors_;
    EXPECT_EQ(out.substr(0, out.find('\n')), "Ab_c_d\tab_c_D1\tZeilenanzahl");
}

// The aliases are SQL keywords, and the table and column names contain a double quote and a
// closing bracket. All of them must be quoted for the statement to run, and the grouped line ends
// with a row count of 1.
TEST_F(KaveloRunOnNames, KeywordAliasesAndNamesWithQuotesAndBrackets) {
    Prepare(kNamesDatabase, "we\"ird]");
    Show("Order", "Group");
    Show("we\"ird]", "pri\"ce]", "Summe");
    // Aliases are set directly in the selected-columns node, the same as an alias typed in the
    // designer.
    auto& columns = designer->QueryTree().FindTopLevelItem(kSelectedColumnsNode)->Children();
    designer->QueryTree().SetCellText(columns[0].get(), kCellAlias, "Order");
    designer->QueryTree().SetCellText(columns[1].get(), kCellAlias, "Select");
    std::string out;
    ASSERT_EQ(RunProgram("list", out), 0) << errors_;
    EXPECT_EQ(out, "Order\tSelect\na\t2,5\nb\t4,5\n");
    ASSERT_EQ(RunProgram("grouped", out), 0) << errors_;
    EXPECT_NE(out.find("\nb\t4,5\t1\n"), std::string::npos) << out;
}

// With "mm yyyy", amounts are summed per month, and the alias drops the space from the format. The
// rows are in date order: "01 2018" comes after "12 2017", which text order would not give.
TEST_F(KaveloRunOnNames, ADateShownByMonthGivesOneRowPerMonth) {
    Prepare(kSalesDatabase, "Sales");
    Show("Sales", "day", "", "mm yyyy");
    Show("Sales", "amount", "Summe");
    std::string out;
    ASSERT_EQ(RunProgram("list", out), 0) << errors_;
    EXPECT_EQ(out,
              "Sales_day_mmyyyy\tSales_amount_Summe\n11 2017\t19,3\n12 2017\t9,4\n01 2018\t3\n02 2018\t4\n");
}

}  // namespace
}  // namespace kavelo::test
