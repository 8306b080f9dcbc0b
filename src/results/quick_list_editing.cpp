// In-place edits, row deletion and the texts the grid copies.

#include "results/quick_list_editing.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "common/format.h"
#include "common/user_prompt.h"
#include "db/database.h"
#include "db/sql_text.h"
#include "filters/date_library.h"
#include "results/quick_list.h"

namespace kavelo {
namespace {

// AllowDeleteRows refuses a question longer than this many characters, counted by CountCharacters,
// so an umlaut written as two UTF-8 bytes counts once.
constexpr size_t kMaxQuestionCharacters = 199;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only 1 to 9 ASCII digits are taken, so the value always fits in an int (at most 999999999) and
// from_chars cannot fail; a sign, a space, empty text or a longer run gives nothing.
std::optional<int> WholeDigits(std::string_view text) {
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The conversion letters of a printf template ("%%" skipped), or nothing when
// a conversion is not a plain %s, %d or %i (with flags, width, precision).
std::optional<std::vector<char>> ConversionsOf(std::string_view text) {
    std::vector<char> conversions;
    for (size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] != '%') continue;
        ++pos;
        // "%%" is a literal percent: pos already stands on the second '%', and the loop's ++pos
        // steps past it.
        if (pos < text.size() && text[pos] == '%') continue;
        while (pos < text.size() && std::string_view("-+ #0").find(text[pos]) != std::string_view::npos) ++pos;
        while (pos < text.size() && IsDigit(text[pos])) ++pos;
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            while (pos < text.size() && IsDigit(text[pos])) ++pos;
        }
        // Example: "DELETE FROM t WHERE id=%d" gives {'d'} and "'%5s'" gives {'s'}, while "%ld" or
        // a '%' at the very end gives nothing, since the letter after flags, width and precision
        // must be s, d or i.
        if (pos >= text.size() || std::string_view("sdi").find(text[pos]) == std::string_view::npos) return std::nullopt;
        conversions.push_back(text[pos]);
    }
    return conversions;
}

}  // namespace

std::string NormaliseTimeEntry(std::string_view entry) {
    // With a colon both sides must be whole digit runs; they are padded to two digits but not
    // range-checked, so "9:5" gives "09:05", while "9:" or "9:3a" stay as typed.
    if (const size_t colon = entry.find(':'); colon != std::string_view::npos) {
        const auto hours = WholeDigits(entry.substr(0, colon));
        const auto minutes = WholeDigits(entry.substr(colon + 1));
        if (hours && minutes) return FormatText("%.2i:%.2i", *hours, *minutes);
        return std::string(entry);
    }
    if (entry.empty() || !IsDigit(entry.front())) return std::string(entry);
    // Only the leading digits count, so "830h" reads as 830 and becomes "08:30"; more than nine
    // leading digits leave the entry unchanged.
    const size_t digits = std::find_if_not(entry.begin(), entry.end(), IsDigit) - entry.begin();
    const auto number = WholeDigits(entry.substr(0, digits));
    if (!number) return std::string(entry);
    int g = *number;
    if (g >= 60 && g <= 99) g += 40;  // 75 minutes are 1:15
    if (g < 24) g *= 100;             // whole hours
    // By now only 0 lies below 2 (1 became 100), so "0" stays as typed; 24 to 59 are read as
    // minutes, so 45 gives "00:45", and anything above 2399 stays.
    if (g < 2 || g > 2399) return std::string(entry);
    return FormatText("%.2i:%.2i", g / 100, g % 100);
}

std::string NormaliseNumberEntry(std::string_view entry) {
    std::string text(entry);
    // The cast makes bytes of 0x80 and above count as above '9', so letters and non-ASCII text
    // stay untouched; a leading '-', '+' or ',' lies below '9' and goes on.
    if (text.empty() || static_cast<unsigned char>(text.front()) > '9') return text;
    const size_t point = text.find('.');
    if (point != std::string::npos) {
        // The first '.' is a thousands point when exactly three characters follow it before the
        // end, a ',' or another '.': "1.234,5" has ',' at point + 4, loses its dots and then
        // becomes "1234.5"; "1.5" keeps its '.' since point + 4 lies beyond its end.
        const size_t after = point + 4;
        if (after == text.size() || (after < text.size() && (text[after] == ',' || text[after] == '.'))) {
            std::erase(text, '.');
        }
    }
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

// Only the first "%s" is filled: with "%s or %s" and "A" the result is "A or %s". A '%' at the
// very end is copied as is.
std::string FillOneText(std::string_view template_text, std::string_view text) {
    std::string out;
    bool filled = false;
    for (size_t pos = 0; pos < template_text.size(); ++pos) {
        const char c = template_text[pos];
        const char next = pos + 1 < template_text.size() ? template_text[pos + 1] : '\0';
        if (c == '%' && next == '%') {
            out += '%';
            ++pos;
        } else if (c == '%' && next == 's' && !filled) {
            out.append(text);
            filled = true;
            ++pos;
        } else {
            out += c;
        }
    }
    return out;
}

size_t CountCharacters(std::string_view text) {
    // Example: "Lösch" is six bytes, since ö takes two, and counts as five.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // UTF-8 continuation bytes belong to a character
    }));
}

// ---- Deletion -------------------------------------------------------------

bool CQuickList::AllowDeleteRows(std::string_view question) {
    if (CountCharacters(question) > kMaxQuestionCharacters) {
        Prompt().Warning("Lösch-Frage zu lange !", "Fehler bei AllowDeleteRows !");
        return false;
    }
    // Once allowed, DeleteAllRows runs; the question is kept for DeleteWithRules, and an empty one
    // means rows go without a confirmation.
    delete_allowed_ = true;
    delete_question_ = question;
    return true;
}

bool CQuickList::SetDeleteStatement(std::string_view statement, CDBBasisclass::CDatabase* database) {
    // A template with a conversion other than plain %s, %d or %i is refused, and the statement and
    // database set before stay in place.
    const auto conversions = ConversionsOf(statement);
    if (!conversions) return false;
    // A quoted '%s' means the row's first cell text is substituted, so it must be the only
    // conversion; otherwise at most one %d or %i is allowed, fed with the row's identifier. "...
    // WHERE name='%s'" and "... WHERE id=%d" pass, "... WHERE id=%s" and "... name='%s' AND id=%d"
    // do not.
    const bool takes_text = statement.find("'%s'") != std::string_view::npos;
    const bool valid = takes_text ? *conversions == std::vector<char>{'s'}
                                  : conversions->empty() || (conversions->size() == 1 && conversions->front() != 's');
    if (!valid) return false;
    delete_statement_ = statement;
    delete_database_ = database;
    return true;
}

bool CQuickList::DeleteItem(CQuickListItem* item, bool ask, bool run_statement) {
    // A current item is required even though `item` is the row that gets deleted.
    if (!item || !current_item_) return false;
    // The row number is read before deletion; afterwards the cursor goes back to it, clamped to
    // the new last visible row, which is -1 once the list is empty.
    const int row = CurrentRow();
    if (!DeleteWithRules(*item, ask, run_statement)) return false;
    SetCurrentRow(std::min(row, VisibleRowCount() - 1));
    return true;
}

bool CQuickList::DeleteWithRules(CQuickListItem& item, bool ask, bool run_statement) {
    const bool english = language_ == UiLanguage::English;
    // The checks run in this order, and any of them stops the deletion before the row is touched:
    // guard column, confirmation, owner's veto, database statement. A guard cell holding anything
    // but empty text or "0" blocks the row.
    if (guard_column_ >= 0) {
        const std::string_view guard = item.Text(static_cast<size_t>(guard_column_));
        if (!guard.empty() && guard != "0") {
            // The caption is empty when the guard column lies beyond the defined columns.
            const std::string caption = guard_column_ < ColumnCount() ? Column(guard_column_).caption : "";
            Prompt().Warning(
                english ? FormatText("This row can not be removed since the column '%s' is not empty.", caption.c_str())
                        : FormatText("Zeile kann nicht gelöscht werden, das die Spalte '%s' nicht leer ist.",
                                     caption.c_str()),
                english ? "The row can't be removed." : "Zeile kann nicht gelöscht werden.");
            return false;
        }
    }
    if (!delete_question_.empty() && ask) {
        // When asking, a row with identifier 0 is refused outright, without a question.
        if (item.Identifier() == 0) return false;
        // The question's first %s gets the row's first cell text.
        const std::string question = FillOneText(delete_question_, item.Text(0));
        if (!Prompt().AskYesNo(question, english ? "Comform delete" : "Löschen bestätigen", DefaultButton::No)) {
            return false;
        }
    }
    // The owner can veto before the database is touched.
    if (owner_ && !owner_->AcceptRowDeletion(*this, item)) return false;
    // The statement runs only for rows with a non-zero identifier and when run_statement is set;
    // DeleteAllRows passes false, so it never deletes in the database.
    if (!delete_statement_.empty() && delete_database_ && item.Identifier() != 0 && run_statement) {
        // The template was checked by SetDeleteStatement: one text or one number, never both.
        const int result = delete_database_->ExecSQL(
            delete_statement_.find("'%s'") != std::string::npos
                ? FormatText(delete_statement_.c_str(), DoubleApostrophes(item.Text(0)).c_str())
                : FormatText(delete_statement_.c_str(), item.Identifier()));
        // The database refused (and said why): the row stays, as it does in the database.
        if (result != 0) return false;
    }
    // Parent, only-child state and identifier are read before RemoveItem so nothing of the row is
    // used once it is removed.
    CQuickListItem* parent = item.Parent();
    const bool only_child = style_ == ListStyle::GroupTree && parent && parent->Children().size() == 1;
    const int identifier = item.Identifier();
    RemoveItem(&item);
    if (owner_) owner_->RowDeleted(*this, identifier);
    // A group header without rows goes with its last row.
    if (only_child) DeleteWithRules(*parent, false, false);
    return true;
}

void CQuickList::DeleteAllRows() {
    // Without a prior AllowDeleteRows nothing happens.
    if (!delete_allowed_) return;
    // Rows go from the last to the first, each with its confirmation; a refused row stays and the
    // loop moves on to the row above.
    for (int row = VisibleRowCount() - 1; row >= 0; --row) {
        row = std::min(row, VisibleRowCount() - 1);  // a removed group header shortens the list
        if (row < 0) break;
        SetCurrentRow(row);
        DeleteItem(current_item_, true, false);
    }
}

// ---- Editing --------------------------------------------------------------

bool CQuickList::CommitEdit(CQuickListItem* item, int column, std::string_view entered) {
    if (!item || column < 0 || column >= ColumnCount()) return false;
    const QuickListColumn& definition = columns_[static_cast<size_t>(column)];
    std::string text(entered);
    if (definition.Kind() == ColumnKind::Date && definition.type.format == "hh:nn") {
        text = NormaliseTimeEntry(text);
    } else if (definition.Kind() == ColumnKind::Date) {
        // Rewritten before the owner sees it, so that it stores the normal form.
        if (const int day = ParseDateText(text); day != 0 && day != -1) {
            // A parse result of 0 or -1 leaves the text as typed.
            const char* format = language_ == UiLanguage::English ? "yyyy-mm-dd" : "dd.mm.yyyy";
            text = FormatDateFields(format, SerialToFields(day));
        }
    } else if (IsNumberKind(definition.Kind())) {
        text = NormaliseNumberEntry(text);
    }
    const auto index = static_cast<size_t>(column);
    const bool had_text = item->HasText(index);
    const std::string old_text = item->Text(index);
    // Unchanged text on a cell that already had text is no edit: the owner is not called and false
    // comes back. An empty entry on a cell without text still counts, as it makes the text
    // present.
    if (had_text && text == old_text) return false;
    SetCellText(item, column, text);
    // If the owner refuses, the cell gets back its old text, or its absent state, and the edit
    // reports false.
    if (owner_ && !owner_->AcceptCellChange(*this, *item, column)) {
        had_text ? item->SetText(index, old_text) : item->ClearText(index);
        return false;
    }
    return true;
}

bool CQuickList::ClearCurrentCell() {
    if (!current_item_ || current_column_ >= ColumnCount()) return false;
    const auto index = static_cast<size_t>(current_column_);
    const bool had_text = current_item_->HasText(index);
    const std::string old_text = current_item_->Text(index);
    // Clearing stores an empty but present text rather than removing the cell's text, so HasText
    // is true afterwards.
    current_item_->SetText(index, "");
    if (owner_ && !owner_->AcceptCellChange(*this, *current_item_, current_column_)) {
        had_text ? current_item_->SetText(index, old_text) : current_item_->ClearText(index);
        return false;
    }
    return true;
}

bool CQuickList::StepCurrentCellImage() {
    if (!current_item_ || current_column_ >= ColumnCount()) return false;
    const auto index = static_cast<size_t>(current_column_);
    const CellAttributes old = current_item_->Attributes(index);
    CellAttributes stepped = old;
    // Check images toggle in pairs, 0 and 1 or 20 and 21, and -10 turns into 1. Any other value
    // cycles first_image, but only on a cell without text: with image_count_ 3, image 2 steps to
    // 0.
    switch (old.check_image) {
        case 0: stepped.check_image = 1; break;
        case 1: stepped.check_image = 0; break;
        case 20: stepped.check_image = 21; break;
        case 21: stepped.check_image = 20; break;
        case -10: stepped.check_image = 1; break;  // an empty check box gets checked
        default:
            if (!current_item_->Text(index).empty() || old.first_image < 0 || image_count_ <= 0) return false;
            stepped.first_image = (old.first_image + 1) % image_count_;
    }
    current_item_->SetAttributes(index, stepped);
    // A refused change restores all of the old attributes, not only the stepped one.
    if (owner_ && !owner_->AcceptCellChange(*this, *current_item_, current_column_)) {
        current_item_->SetAttributes(index, old);
        return false;
    }
    return true;
}

// ---- Copying --------------------------------------------------------------

std::string CQuickList::CopyText() const {
    // Without multi-selection this is the current row's identifier, or empty text when there is
    // none; with it, the selected identifiers joined by commas, such as "12,15", or "0" when none
    // are selected.
    if (!multi_selection_) return current_item_ ? std::to_string(current_item_->Identifier()) : std::string();
    std::string text;
    for (const CQuickListItem* item : SelectedItems()) {
        if (!text.empty()) text += ',';
        text += std::to_string(item->Identifier());
    }
    return text.empty() ? "0" : text;
}

std::string CQuickList::ColumnWidthsText() const {
    std::string text;
    // Widths 80 and 120 give " 80  120 ".
    for (const QuickListColumn& column : columns_) text += FormatText(" %i ", column.width);
    return text;
}

void CQuickList::ShowColumnWidths() const { Prompt().Information(ColumnWidthsText(), "Column-Widths"); }

KeyResult CQuickList::RightClickRow(CQuickListItem* item, int column, bool has_row_menu) {
    if (!item) return {};
    // The clicked cell becomes current first, and in multi-selection the row joins the selection.
    // With a row menu the click is only reported handled; otherwise the cell's text goes back for
    // the clipboard, a negative column reading column 0.
    SetCurrentItem(item);
    SetCurrentColumn(column);
    if (multi_selection_) SetSelected(item, true);
    if (has_row_menu) return {KeyAction::Handled, {}};
    return {KeyAction::CopyToClipboard, std::string(item->Text(static_cast<size_t>(std::max(column, 0))))};
}

std::string CQuickList::RowMenuText(std::string_view menu_text, const CQuickListItem& item) const {
    // The marker holds two literal percent signs and is no printf template. Only one digit after
    // it is read: "Open %%column2" puts column 2's text after "Open ", "%%column12" gives column
    // 1's text followed by "2", and a marker without a digit is copied unchanged.
    constexpr std::string_view kMarker = "%%column";
    std::string out;
    size_t pos = 0;
    for (size_t found; (found = menu_text.find(kMarker, pos)) != std::string_view::npos;) {
        out.append(menu_text.substr(pos, found - pos));
        const size_t digit = found + kMarker.size();
        if (digit < menu_text.size() && IsDigit(menu_text[digit])) {
            out.append(item.Text(static_cast<size_t>(menu_text[digit] - '0')));
            pos = digit + 1;
        } else {
            out.append(kMarker);
            pos = digit;
        }
    }
    out.append(menu_text.substr(pos));
    return out;
}

}  // namespace kavelo
