/*
 * Turns each row of a record set into the texts the result store keeps. Next moves the cursor and
 * reads every field as text. For columns CStoredTexts may convert, it turns MS Access dates into
 * day numbers and passes the value and its type to CStoredTexts::Apply. The constructor records,
 * per column, the declared store type and whether the column is an Access date.
 */
#include "results/result_row_reader.h"

#include "common/format.h"
#include "filters/date_library.h"
#include "model/sql_dialect.h"
#include "results/result_store.h"

namespace kavelo {
namespace {

std::vector<std::string> DeclaredTypesOf(const CDBBasisclass::CRecordSet& rows) {
    std::vector<std::string> types;
    for (int i = 0; i < rows.GetColumnCount(); ++i) types.emplace_back(CResultStore::DeclaredType(rows.GetColumnType(i)));
    return types;
}

}  // namespace

// The initialisers rely on declared_types_ being declared before stored_texts_ and values_, which
// are both built from it.
CResultRowReader::CResultRowReader(CDBBasisclass::CRecordSet& rows, int dialect)
    : rows_(rows), declared_types_(DeclaredTypesOf(rows)), stored_texts_(declared_types_),
      values_(declared_types_.size()) {
    for (int i = 0; i < rows.GetColumnCount(); ++i) {
        access_dates_.push_back(dialect == kDialectAccess && rows.GetColumnType(i) == CDBBasisclass::kColumnDate);
    }
}

bool CResultRowReader::Next() {
    const int moved = rows_.MoveNext();
    // Only a cursor error counts as failure; any other result that is not a row is the normal end
    // of the rows.
    if (moved != CDBBasisclass::kOnRow) {
        failed_ = moved == CDBBasisclass::kCursorError;
        return false;
    }
    for (size_t i = 0; i < values_.size(); ++i) {
        std::string& value = values_[i];
        const int index = static_cast<int>(i);
        rows_.GetFieldText(index, value);
        // Columns the store texts may not convert keep the raw field text.
        if (!stored_texts_.MayConvert(i)) continue;
        CDBBasisclass::ColumnType type = rows_.GetFieldType(index);
        if (access_dates_[i] && !value.empty()) {
            const int day = ParseDateText(value);
            // Only a positive day number replaces the text; a date text that does not parse stays
            // as it was, with its reported type.
            if (day > 0) {
                value = FormatText("%d", day);
                type = CDBBasisclass::kColumnInteger;
            }
        }
        stored_texts_.Apply(i, type, value);
    }
    return true;
}

}  // namespace kavelo
