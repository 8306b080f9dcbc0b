#pragma once
// What the panel tests share: a real database with its metadata and a query
// designer (a copy of a demonstration database by default), and the user's
// hands on the panels' grids, lists and buttons.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/program_folder.h"
#include "db/sqlite_database.h"
#include "model/settings_database.h"
#include "query/build_and_translate.h"
#include "query/query_designer.h"
#include "query/query_tree_ids.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"
#include "ui/qt_text.h"

namespace kavelo::test {

using Rows = std::vector<std::vector<std::string>>;

class CPanelSession {
public:
    // Copies `database_file` and the delivered settings, and loads the metadata.
    explicit CPanelSession(const std::filesystem::path& database_file = ProgramFolder() / "DemoDB Deutsch.db3",
                           UiLanguage language = UiLanguage::German)
        : settings{folder.File("Kavelo Settings.settings"), -1} {
        std::filesystem::copy_file(ProgramFolder() / "Kavelo Settings.settings", settings.path);
        std::filesystem::copy_file(database_file, folder.Path() / "target.db3");
        database = std::make_unique<CDBSQLite::CDatabase>(folder.File("target.db3"), false);
        if (container.LoadFromSQLite(*database, settings) != 1) throw std::runtime_error("metadata not loaded");
        designer = std::make_unique<CQueryDesigner>(container, language);
        designer->SetFormulaFields(CSettingsDatabase(settings).FormulaFields());
    }

    uint16_t Table(const std::string& name) const { return container.FindTable("", name); }

    // "caption: description" and the condition of every filter row.
    std::vector<std::pair<QString, QString>> FilterRows() const {
        std::vector<std::pair<QString, QString>> rows;
        for (const auto& node : designer->FilterTree().TopLevelItems()) {
            for (const auto& row : node->Children()) {
                rows.emplace_back(ui::ToQString(row->Text(kCellDescription)), ui::ToQString(row->Text(kCellCondition)));
            }
        }
        return rows;
    }

    // The rows of a statement, sorted: the order of rows without ORDER BY is the database's.
    Rows Query(const std::string& sql) {
        Rows rows;
        auto records = database->CreateRecordSet(sql);
        while (records && records->MoveNext() == 0) {
            std::vector<std::string> row;
            for (int i = 0; i < records->GetColumnCount(); ++i) row.push_back(records->GetFieldText(i));
            rows.push_back(std::move(row));
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // The rows of the designer's own statement, and of a hand-written one: the same.
    bool SameRows(const std::string& reference) {
        const std::string sql = BuildAndTranslate(*designer, container, {});
        const Rows rows = Query(sql);
        if (rows == Query(reference) && !rows.empty()) return true;
        qWarning("%s\ngave %d rows, the reference %d", sql.c_str(), int(rows.size()), int(Query(reference).size()));
        return false;
    }

    CTempFolder folder;
    CScriptedPrompt user;
    SettingsLocation settings;
    std::unique_ptr<CDBSQLite::CDatabase> database;
    CWorkContainer container;
    std::unique_ptr<CQueryDesigner> designer;
};

// ---- the user's hands ----

// The widget of type T inside `parent` whose accessible name is `name`.
template <typename T>
T* Control(QWidget* parent, const QString& name) {
    for (T* child : parent->findChildren<T*>()) {
        if (child->accessibleName() == name) return child;
    }
    return nullptr;
}

// Types text as a keyboard would, umlauts included.
inline void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Double-clicks the cell and types `text` into its editor; Return ends the
// edit unless `leave_open`.
inline void TypeIntoCell(QTableWidget* grid, int row, int column, const QString& text, bool leave_open = false) {
    QTableWidgetItem* item = grid->item(row, column);
    grid->scrollToItem(item);
    const QPoint centre = grid->visualItemRect(item).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY2(editor != nullptr, "no cell editor opened");
    editor->selectAll();
    Type(editor, text);
    if (leave_open) return;
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the cell takes the text on a queued call
}

// Space on the "(not)" cell of a row, as a keyboard user ticks it.
inline void ToggleCheckCell(QTableWidget* grid, int row) {
    grid->setFocus();
    grid->setCurrentCell(row, 0);
    QTest::keyClick(grid, Qt::Key_Space);
}

inline void ToggleListItem(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    list->setFocus();
    list->setCurrentItem(found.front());
    QTest::keyClick(list, Qt::Key_Space);
}

inline void ClickRow(QTableWidget* table, int row) {
    table->scrollToItem(table->item(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(row, 0)).center());
}

// Every control a user can reach with the keyboard has a name for screen readers.
inline QStringList UnnamedControls(QWidget* root) {
    QStringList unnamed;
    for (QWidget* child : root->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(root) || child->focusPolicy() == Qt::NoFocus) continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(child);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty()) {
            unnamed << QString::fromUtf8(child->metaObject()->className());
        }
    }
    return unnamed;
}

inline std::filesystem::path ScreenshotFolder() {
    const std::filesystem::path folder = ProgramFolder().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace kavelo::test
