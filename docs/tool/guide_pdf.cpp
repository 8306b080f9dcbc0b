#include "guide_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

namespace kavelo::guide {
namespace {

// The document is laid out in pixels at 96 per inch, as on screen, and scaled onto the PDF's pages.
constexpr qreal kUnitsPerInch = 96;
constexpr qreal kUnitsPerMillimetre = kUnitsPerInch / 25.4;
constexpr qreal kMargin = 20 * kUnitsPerMillimetre;

// Every picture the text names, fitted to the width between the margins; false when one is not among `shots`.
bool PlacePictures(QTextDocument& document, const Screenshots& shots, qreal text_width, QString& error) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            QTextImageFormat format = fragment.fragment().charFormat().toImageFormat();
            if (!format.isValid()) continue;
            const auto shot = shots.find(format.name());
            if (shot == shots.end()) {
                error = "the guide names a picture that was not taken: " + format.name();
                return false;
            }
            document.addResource(QTextDocument::ImageResource, QUrl(format.name()), shot->second);
            const qreal width = std::min<qreal>(text_width, shot->second.width());
            format.setWidth(width);
            format.setHeight(width * shot->second.height() / shot->second.width());
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.fragment().position());
            cursor.setPosition(fragment.fragment().position() + fragment.fragment().length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    return true;
}

// Tables with single thin rules and some room in the cells, as in a printed manual.
void StyleTables(QTextDocument& document) {
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table) continue;
        QTextTableFormat format = table->format();
        format.setBorderCollapse(true);
        format.setBorder(0.5);
        format.setBorderBrush(Qt::gray);
        format.setCellPadding(3);
        format.setCellSpacing(0);
        table->setFormat(format);
    }
}

// Each page of the laid-out document, with its number at the foot.
void PrintPages(QTextDocument& document, QPdfWriter& writer) {
    const QSizeF page = document.pageSize();
    QPainter painter(&writer);
    painter.scale(writer.resolution() / kUnitsPerInch, writer.resolution() / kUnitsPerInch);
    for (int number = 1; number <= document.pageCount(); ++number) {
        if (number > 1) writer.newPage();
        painter.save();
        painter.translate(0, -(number - 1) * page.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, (number - 1) * page.height(), page.width(), page.height());
        painter.setClipRect(context.clip);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        // In layout units: a point size would be taken at the PDF's resolution and then scaled again.
        QFont font = document.defaultFont();
        font.setPixelSize(qRound(font.pointSizeF() * kUnitsPerInch / 72));
        painter.setFont(font);
        painter.drawText(QRectF(kMargin, page.height() - kMargin, page.width() - 2 * kMargin, kMargin / 2),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(number));
    }
}

}  // namespace

bool WriteGuidePdf(const QString& markdown, const Screenshots& shots, const QString& title, const QString& path,
                   QString& error) {
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    document.setMarkdown(markdown);
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter) * kUnitsPerMillimetre;
    document.setPageSize(a4);
    document.setDocumentMargin(kMargin);
    if (!PlacePictures(document, shots, a4.width() - 2 * kMargin, error)) return false;
    StyleTables(document);

    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Kavelo"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    writer.setResolution(300);
    PrintPages(document, writer);
    if (!QFile::exists(path) || QFile(path).size() == 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace kavelo::guide
