#include "cli/command_line_filter.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/format.h"
#include "common/text.h"
#include "common/user_prompt.h"

namespace kavelo::cli {
namespace {

constexpr const char* kCaption = "kavelo-run";

// The entries of a description, trimmed, in the order typed.
std::vector<std::string> TypedEntries(std::string_view description) {
    std::vector<std::string> entries;
    for (const std::string_view entry : SplitDescriptionEntries(description)) {
        if (!Trim(entry).empty()) entries.emplace_back(Trim(entry));
    }
    return entries;
}

// The entries upper-cased and sorted: the boxes write values before ranges and
// ticked items in list order, whatever the order typed.
std::vector<std::string> ComparableEntries(std::string_view description) {
    std::vector<std::string> entries = TypedEntries(description);
    for (std::string& entry : entries) FoldUpperInPlace(entry);
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The description the shown box writes after reading `description`; empty
// when it makes no filter of it.
std::string ReadBack(CFilterPanels& panels, std::string_view description) {
    panels.SetShownFromDescription(description);
    const ColumnFilter filter = panels.CurrentFilter();
    return filter.HasCondition() ? filter.description : std::string();
}

// A box reads a description when it writes it back as given, in either
// language. An entry it passes over, or reads only in part (a date followed by
// other words), would otherwise change the filter unseen.
bool ReadsAsGiven(const std::array<CFilterPanels*, 2>& panels, std::string_view description) {
    return std::any_of(panels.begin(), panels.end(), [&](CFilterPanels* box) {
        return ComparableEntries(ReadBack(*box, description)) == ComparableEntries(description);
    });
}

template <typename... Texts>
void Refuse(UiLanguage language, const char* english, const char* german, const Texts&... texts) {
    Prompt().Error(FormatText(ByLanguage(language, english, german), texts.c_str()...), kCaption);
}

// Says why the box does not read the description: the first entry it does not
// read as given, and how it would read it; else that it cannot hold them all.
void RefuseDescription(const std::array<CFilterPanels*, 2>& panels, const std::string& description,
                       UiLanguage language) {
    CFilterPanels& box = *panels.front();
    for (const std::string& entry : TypedEntries(description)) {
        if (ReadsAsGiven(panels, entry)) continue;
        const std::string read = ReadBack(box, entry);
        if (read.empty()) {
            Refuse(language, "%s\r\n\"%s\" is no filter description this box can read.",
                   "%s\r\n\"%s\" ist keine Filterbeschreibung, die diese Box lesen kann.", box.Heading(), entry);
        } else {
            Refuse(language, "%s\r\n\"%s\" is no filter description this box can read: it would read \"%s\".",
                   "%s\r\n\"%s\" ist keine Filterbeschreibung, die diese Box lesen kann: Sie läse \"%s\".",
                   box.Heading(), entry, read);
        }
        return;
    }
    Refuse(language, "%s\r\nThe box cannot hold every entry of \"%s\".",
           "%s\r\nDie Box fasst nicht alle Einträge von \"%s\".", box.Heading(), description);
}

}  // namespace

std::optional<FilterOption> ParseFilterOption(std::string_view text, std::string& error) {
    const size_t equals = text.find('=');
    const std::string_view column = text.substr(0, equals == std::string_view::npos ? 0 : equals);
    const size_t dot = column.rfind('.');
    if (equals == std::string_view::npos || dot == std::string_view::npos || dot == 0 || dot + 1 == column.size() ||
        Trim(text.substr(equals + 1)).empty()) {
        error = "--filter needs TABLE.COLUMN=DESCRIPTION, not \"" + std::string(text) + "\"";
        return std::nullopt;
    }
    return FilterOption{std::string(column.substr(0, dot)), std::string(column.substr(dot + 1)),
                        std::string(Trim(text.substr(equals + 1))), std::string(text)};
}

bool AddCommandLineFilter(CQueryDesigner& designer, const CWorkContainer& container,
                          CDBBasisclass::CDatabase& database, const std::string& settings_path,
                          const FilterOption& filter, UiLanguage language) {
    const uint16_t table = container.FindTable("", filter.table);
    if (table == kNoTable) {
        Refuse(language, "--filter %s: the database has no table \"%s\".",
               "--filter %s: Die Datenbank hat keine Tabelle \"%s\".", filter.as_typed, filter.table);
        return false;
    }
    // The description may be written in either language; the row gets the chosen one.
    const UiLanguage other = language == UiLanguage::English ? UiLanguage::German : UiLanguage::English;
    CFilterPanels panels(container, database, false, language, settings_path);
    CFilterPanels other_panels(container, database, false, other, settings_path);
    if (panels.OpenColumn(designer, table, filter.column, false) == FilterBoxKind::None ||
        other_panels.OpenColumn(designer, table, filter.column, false) == FilterBoxKind::None) {
        Refuse(language, "--filter %s: \"%s\" is no column of the query's tables that a filter box serves.",
               "--filter %s: \"%s\" ist keine Spalte der Tabellen der Anfrage, die eine Filterbox bedient.",
               filter.as_typed, filter.column);
        return false;
    }
    const std::array<CFilterPanels*, 2> both{&panels, &other_panels};
    if (!ReadsAsGiven(both, filter.description)) {
        RefuseDescription(both, filter.description, language);
        return false;
    }
    panels.SetShownFromDescription(filter.description);
    return panels.Apply(designer);
}

}  // namespace kavelo::cli
