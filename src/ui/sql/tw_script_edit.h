#pragma once
// The SQL text control: shows the query's statement in a monospaced font with
// keywords and functions coloured, and takes a statement the user types.
// Keywords and functions are the two word lists of the SQL views
// (query/sql_code_view.h), matched ignoring case.

#include <QPlainTextEdit>
#include <QSyntaxHighlighter>

namespace kavelo::ui {

class CSqlHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& text) override;
};

class CTWScriptEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit CTWScriptEdit(QWidget* parent = nullptr);

    // Shows a statement the program built; does not count as typed.
    void ShowStatement(const QString& text);

signals:
    // The user changed the text.
    void statementTyped(const QString& text);

private:
    bool showing_ = false;
};

}  // namespace kavelo::ui
