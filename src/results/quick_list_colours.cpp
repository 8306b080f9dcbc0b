/*
 * Resolves each cell's back and text colour from text colour rules, column definitions, the cell's
 * own attributes and the grid defaults, and stores the rules and selection colours they use.
 * MatchingRule serves both resolvers. CellTextColour falls back to CellBackColour, so an
 * uncoloured cell's text contrasts with the back colour chosen for the same row and column.
 */
#include "results/quick_list_colours.h"

#include "results/quick_list.h"

namespace kavelo {

bool CQuickList::SetTextColourRule(std::string_view text, int back_colour, uint32_t text_colour) {
    // A full list rejects the new rule with false. Duplicate texts are kept, though only the first
    // of them can ever match.
    if (static_cast<int>(colour_rules_.size()) >= kMaxTextColourRules) return false;
    colour_rules_.push_back({std::string(text), back_colour, text_colour});
    return true;
}

void CQuickList::SetSelectionColours(int back_colour, int text_colour) {
    selection_back_ = back_colour;
    selection_text_ = text_colour;
}

const TextColourRule* CQuickList::MatchingRule(const CQuickListItem& item, int column,
                                               const CellAttributes& cell) const {
    // Rules mark cells of group rows, which carry the group colour.
    if (group_colour_ == kNoColour || cell.back_colour != group_colour_) return nullptr;
    const std::string_view text = item.Text(static_cast<size_t>(column));
    // Rules are tried in the order they were added, and the first whose non-empty text occurs
    // anywhere in the cell text wins.
    for (const TextColourRule& rule : colour_rules_) {
        if (!rule.text.empty() && text.find(rule.text) != std::string_view::npos) return &rule;
    }
    return nullptr;
}

int CQuickList::CellBackColour(const CQuickListItem& item, int visible_row, int column) const {
    const CellAttributes cell = item.Attributes(static_cast<size_t>(std::max(column, 0)));
    if (const TextColourRule* rule = MatchingRule(item, column, cell)) return rule->back_colour;
    if (column >= 0 && column < ColumnCount()) {
        const QuickListColumn& definition = columns_[static_cast<size_t>(column)];
        const bool filled = !item.Text(static_cast<size_t>(column)).empty() || cell.first_image > 0;
        if (definition.filled_back_colour != kNoColour && filled) return definition.filled_back_colour;
        if (cell.back_colour != kNoColour) return cell.back_colour;
        if (definition.back_colour != kNoColour) return definition.back_colour;
    } else if (cell.back_colour != kNoColour) {
        return cell.back_colour;
    }
    // Only a white grid is tinted: visible rows 1, 3 and 5 get kOddRowTint, and even rows stay
    // white.
    if (back_colour_ == kWhite && visible_row % 2 == 1) return kOddRowTint;
    return back_colour_;
}

int CQuickList::CellTextColour(const CQuickListItem& item, int visible_row, int column) const {
    const CellAttributes cell = item.Attributes(static_cast<size_t>(std::max(column, 0)));
    // A group total shows its own colour only while its group is open.
    const bool collapsed_total = cell.first_image == kTotalImage && !item.Expanded();
    // A collapsed group total skips its own colour and falls through to the column, rule and
    // contrast colours.
    if (cell.text_colour != kDefaultTextColour && !collapsed_total) return static_cast<int>(cell.text_colour);
    if (column >= 0 && column < ColumnCount()) {
        const uint32_t column_colour = columns_[static_cast<size_t>(column)].text_colour;
        if (column_colour != kDefaultTextColour) return static_cast<int>(column_colour);
    }
    if (const TextColourRule* rule = MatchingRule(item, column, cell)) {
        if (rule->text_colour != kDefaultTextColour) return static_cast<int>(rule->text_colour);
    }
    // Example: kResultGroupColour gives Lightness (1120 + 1120 + 17) / 34 = 66, which is below
    // 101, so the text is white.
    return IsDark(CellBackColour(item, visible_row, column)) ? kWhite : kBlack;
}

}  // namespace kavelo
