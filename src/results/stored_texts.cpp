/*
 * Gives a value the text the result store would give back for it, by having SQLite store it. An
 * in-memory scratch database with a one-row table is opened at the first conversion. Its INTEGER
 * column and its REAL column each get a write and read statement pair, made when that affinity is
 * first needed and reused after. Apply skips values that cannot change, writes the rest as text
 * and reads the column back as text.
 */
#include "results/stored_texts.h"

namespace kavelo {

// REPLACE on rowid 1 keeps the table at exactly one row, so the read returns the value just
// written.
struct CStoredTexts::Conversion {
    Conversion(CDBSQLite::CDatabase& scratch, const char* column)
        : write(scratch, std::string("REPLACE INTO conversion(rowid, ") + column + ") VALUES (1, ?)"),
          read(scratch, std::string("SELECT ") + column + " FROM conversion") {}
    CDBSQLite::CStatement write;
    CDBSQLite::CStatement read;
};

// Only blanks, signs, digits, "." and "e" pass, and a digit is required: "-3.5" and " 1e5 " pass,
// "12a" and "+." do not. Passing is not a proof: "1-2" passes, and then SQLite keeps it as text,
// so the round trip gives it back unchanged.
bool MayReadAsNumber(std::string_view text) {
    bool digit = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-' && c != ' ' && (c < '\t' || c > '\r')) {
            return false;
        }
    }
    return digit;
}

CStoredTexts::CStoredTexts(std::vector<std::string> declared_types) {
    affinities_.reserve(declared_types.size());
    for (const std::string& type : declared_types) {
        // Only the exact words with their leading blank, as the store writes them, choose a
        // numeric affinity; any other word keeps the text.
        affinities_.push_back(type == " INTEGER" ? Affinity::Integer
                              : type == " REAL"  ? Affinity::Real
                                                 : Affinity::Text);
    }
}

CStoredTexts::~CStoredTexts() = default;

CStoredTexts::Conversion& CStoredTexts::ConversionFor(Affinity affinity) {
    if (!scratch_) {
        scratch_ = std::make_unique<CDBSQLite::CDatabase>(":memory:");
        scratch_->ExecSQL("CREATE TABLE conversion(whole INTEGER, decimal REAL)");
    }
    // Picks the slot for this affinity; Apply never asks for Text, so anything else means REAL.
    std::unique_ptr<Conversion>& conversion = affinity == Affinity::Integer ? integer_ : real_;
    if (!conversion) {
        conversion = std::make_unique<Conversion>(*scratch_, affinity == Affinity::Integer ? "whole" : "decimal");
    }
    return *conversion;
}

void CStoredTexts::Apply(size_t column, CDBBasisclass::ColumnType value_type, std::string& value) {
    // Out-of-range columns and text columns keep every value as it is.
    if (!MayConvert(column)) return;
    const Affinity affinity = affinities_[column];
    // A value of the column's own type is stored as it is and reads back the same.
    if (affinity == Affinity::Integer && value_type == CDBBasisclass::kColumnInteger) return;
    if (affinity == Affinity::Real && value_type == CDBBasisclass::kColumnDecimal) return;
    // An integer headed for a REAL column, or a decimal for an INTEGER one, is converted without
    // the text check: 3 in a REAL column becomes "3.0".
    const bool text = value_type != CDBBasisclass::kColumnInteger && value_type != CDBBasisclass::kColumnDecimal;
    if (text && !MayReadAsNumber(value)) return;

    Conversion& conversion = ConversionFor(affinity);
    conversion.write.BindText(1, value);
    // The value is read back only when the write ran.
    if (conversion.write.Run()) conversion.read.RunReadingText(value);
}

}  // namespace kavelo
