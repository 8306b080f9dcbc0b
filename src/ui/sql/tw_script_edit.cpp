/*
 * Colours SQL text and hosts it in a plain-text editor. CSqlHighlighter colours each block by
 * matching identifier-shaped words against the SQL keyword and function lists, then colours
 * single-quoted runs. CTWScriptEdit attaches one highlighter to its document and turns the
 * editor's textChanged into statementTyped. ShowStatement sets showing_ around its own
 * setPlainText, so text the program puts in is not reported as typed.
 */
#include "ui/sql/tw_script_edit.h"

#include <QFontDatabase>
#include <QRegularExpression>

#include "query/sql_code_view.h"
#include "ui/qt_text.h"

namespace kavelo::ui {
namespace {

// Tab stops every 288 twips: a fifth of an inch.
constexpr double kTabStopInches = 288.0 / 1440.0;

QTextCharFormat Coloured(const QColor& colour, bool bold = false) {
    QTextCharFormat format;
    format.setForeground(colour);
    if (bold) format.setFontWeight(QFont::Bold);
    return format;
}

}  // namespace

void CSqlHighlighter::highlightBlock(const QString& text) {
    static const QRegularExpression words(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    // A quote with no closing quote matches to the end of the block, so an unfinished literal is
    // coloured too.
    static const QRegularExpression strings(QStringLiteral("'[^']*'?"));
    static const QTextCharFormat keyword = Coloured(QColor(0, 0, 180), true);
    static const QTextCharFormat function = Coloured(QColor(160, 0, 160));
    static const QTextCharFormat literal = Coloured(QColor(170, 60, 0));
    for (auto match = words.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        const std::string word = ToStdString(found.captured());
        if (IsSqlKeyword(word)) {
            setFormat(static_cast<int>(found.capturedStart()), static_cast<int>(found.capturedLength()), keyword);
        } else if (IsSqlFunctionWord(word)) {
            setFormat(static_cast<int>(found.capturedStart()), static_cast<int>(found.capturedLength()), function);
        }
    }
    // Literals are coloured after words, so a keyword inside quotes ends up in the literal colour.
    for (auto match = strings.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        setFormat(static_cast<int>(found.capturedStart()), static_cast<int>(found.capturedLength()), literal);
    }
}

CTWScriptEdit::CTWScriptEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("CTWScriptEdit"));
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    // QFontInfo reports the font actually matched; when Courier New does not resolve to a
    // fixed-pitch font, the system's fixed font is used instead.
    if (!QFontInfo(font).fixedPitch()) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(11);
    setFont(font);
    // 0.2 inch times the horizontal DPI: at 96 DPI a tab stop is 19.2 pixels.
    setTabStopDistance(kTabStopInches * logicalDpiX());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Parented to the document, which owns and deletes it.
    new CSqlHighlighter(document());
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_) emit statementTyped(toPlainText());
    });
}

void CTWScriptEdit::ShowStatement(const QString& text) {
    showing_ = true;
    // Statements end their lines with CR LF; the editor wants plain line feeds.
    setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    showing_ = false;
}

}  // namespace kavelo::ui
