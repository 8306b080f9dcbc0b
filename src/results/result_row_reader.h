#pragma once
// Reads the rows of a query result one at a time as the texts the result
// store holds and gives back, so the store, the grid and a printed list all
// take the same texts from one pass over the record set.
//
//   CResultRowReader reader(*rows, container.SqlDialect());
//   while (reader.Next()) use(reader.Values());
//   if (reader.Failed()) ...   // the back end has reported why
//
// MS Access dates become day numbers (the time of day dropped), as the store
// keeps them; numeric texts take the form the store's column types give them
// (see CStoredTexts).

#include <string>
#include <vector>

#include "db/record_set.h"
#include "results/stored_texts.h"

namespace kavelo {

class CResultRowReader {
public:
    // `rows`: an open record set before its first row.
    CResultRowReader(CDBBasisclass::CRecordSet& rows, int dialect);

    // Moves to the next row; false at the end or on an error.
    bool Next();
    const std::vector<std::string>& Values() const { return values_; }
    bool Failed() const { return failed_; }

    // The declared type word of each store column (CResultStore::DeclaredType).
    const std::vector<std::string>& DeclaredTypes() const { return declared_types_; }

private:
    CDBBasisclass::CRecordSet& rows_;
    std::vector<std::string> declared_types_;
    std::vector<bool> access_dates_;
    CStoredTexts stored_texts_;
    std::vector<std::string> values_;
    bool failed_ = false;
};

}  // namespace kavelo
