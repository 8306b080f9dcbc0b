#pragma once
// Small databases that each show a fault where names or formats meet SQL.
// Written by the tests with WriteSQLiteFile.

#include <string>
#include <vector>

namespace kavelo::test {

// Table Ab and its detail ab_c give the aliases Ab_c_d and ab_c_D; "Order"
// and its columns are keywords; we"ird] has a quote and a bracket in its
// names and refers to "Order".
inline const std::vector<std::string> kNamesDatabase{
    "CREATE TABLE Ab (id INTEGER PRIMARY KEY, c_d TEXT)",
    "CREATE TABLE ab_c (id INTEGER PRIMARY KEY, ab_id INTEGER REFERENCES Ab(id), D INTEGER)",
    "INSERT INTO Ab VALUES (1, 'north'), (2, 'south')",
    "INSERT INTO ab_c VALUES (1, 1, 10), (2, 1, 20), (3, 2, 5)",
    "CREATE TABLE \"Order\" (id INTEGER PRIMARY KEY, \"Group\" TEXT, \"From\" TEXT, \"Select\" REAL)",
    "INSERT INTO \"Order\" VALUES (1, 'a', 'x', 1.5), (2, 'a', 'y', 2), (3, 'b', 'x', 4)",
    "CREATE TABLE \"we\"\"ird]\" (id INTEGER PRIMARY KEY, \"pri\"\"ce]\" REAL, \"Order\" INTEGER REFERENCES "
    "\"Order\"(id))",
    "INSERT INTO \"we\"\"ird]\" VALUES (1, 2.5, 1), (2, 3.5, 3), (3, 1, 3)",
};

// Six sales over four months; 9.2 and 9.4 round to the same whole number.
inline const std::vector<std::string> kSalesDatabase{
    "CREATE TABLE Sales (id INTEGER PRIMARY KEY, day DATE, amount REAL)",
    "INSERT INTO Sales (day, amount) VALUES ('2017-11-03', 9.2), ('2017-11-20', 10.1), ('2017-12-24', 9.4), "
    "('2018-01-02', 1), ('2018-01-31', 2), ('2018-02-14', 4)",
};

}  // namespace kavelo::test
