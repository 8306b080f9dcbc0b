#pragma once
// The kind of a column: decides which filter box and which aggregates it offers.

namespace kavelo {

enum ColumnCategory : int {
    kCategoryUnknown = 0,
    kCategoryYesNo = 1,
    kCategoryWholeNumber = 2,
    kCategoryText = 3,
    kCategoryDate = 4,  // date, date-time or time
    kCategoryText7 = 7,
    kCategoryKey = 10,  // a whole number that is a primary key or takes part in a relation
    kCategoryDecimal = 11,
};

}  // namespace kavelo
