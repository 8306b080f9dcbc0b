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

// Sales by region and city whose rounded texts ("#.###") add up wrongly:
// 1234.5 shows "1.235" and 0.5 shows "1", Ulm's two equal rows show "2" each
// for 2.2, Passau's two rows "1" each for 0.5; the days span a turn of the
// year, so months in text order ("01 2018" first) are out of date order.
inline const std::vector<std::string> kRegionSalesDatabase{
    "CREATE TABLE Sales (id INTEGER PRIMARY KEY, region TEXT, city TEXT, day DATE, amount REAL)",
    "INSERT INTO Sales (region, city, day, amount) VALUES ('Nord', 'Hamburg', '2017-12-05', 1234.5), "
    "('Nord', 'Kiel', '2018-01-10', 0.5), ('Süd', 'Ulm', '2018-02-01', 2.2), ('Süd', 'Ulm', '2018-02-01', 2.2), "
    "('Süd', 'Passau', '2017-11-20', 0.5), ('Süd', 'Passau', '2018-01-15', 0.5), "
    "('West', 'Köln', '2017-12-24', 1.5)",
};

}  // namespace kavelo::test
