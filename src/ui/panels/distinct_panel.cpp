/*
 * Shows the two value lists of a CDistinctValueBox as checkable list widgets and writes each tick
 * straight back into the box's item vectors. The constructor builds both lists and wires their
 * itemChanged signals, then calls Retranslate, which sets the accessible names and ends in
 * Refresh. Refresh rebuilds both lists from the box with filling_ set, so the items created and
 * checked during a rebuild do not echo back into the box. A widget row maps to the vector index of
 * the same number, so rows must stay in the order Fill adds them.
 */
#include "ui/panels/distinct_panel.h"

#include <QFontMetrics>
#include <QHBoxLayout>

#include "ui/qt_text.h"

namespace kavelo::ui {

CDistinctPanel::CDistinctPanel(CDistinctValueBox& box, UiLanguage language, QWidget* parent)
    : CFilterPanelPage(parent),
      box_(box),
      language_(language),
      left_(new QListWidget(this)),
      right_(new QListWidget(this)) {
    auto* lists = new QHBoxLayout;
    // Values are short: the lists keep a list's width and leave the rest of a wide panel empty.
    for (QListWidget* list : {left_, right_}) {
        // Each list is capped at 40 widths of "x" in the widget's font, whatever the panel's
        // width.
        list->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
        lists->addWidget(list, 1);
    }
    // The stretch takes the width the capped lists cannot use and keeps them at the left.
    lists->addStretch(1);
    Body()->addLayout(lists, 1);
    for (QListWidget* list : {left_, right_}) {
        connect(list, &QListWidget::itemChanged, this, [this, list](QListWidgetItem* item) {
            // Skipped while Refresh rebuilds the lists, because setCheckState in Fill fires
            // itemChanged for every new item and the box already holds those states.
            if (filling_) return;
            // The list captured at connect time picks which of the box's two vectors is written,
            // so one handler body serves both lists.
            std::vector<DistinctItem>& items = list == left_ ? box_.LeftList() : box_.RightList();
            const int row = list->row(item);
            // A row outside the vector is ignored. Only the ticked flag changes and the value
            // itself stays.
            if (row >= 0 && row < static_cast<int>(items.size())) items[row].ticked = item->checkState() == Qt::Checked;
        });
    }
    Retranslate();
}

void CDistinctPanel::SetLanguage(UiLanguage language) {
    language_ = language;
    Retranslate();
}

void CDistinctPanel::Retranslate() {
    const QString values = QString::fromUtf8(ByLanguage(language_, "values", "Werte"));
    // The names tell the lists apart by their range. With kLeftListSize at, say, 50 and kMaxValues
    // at 100, they read "values 1-50" and "values 51-100".
    left_->setAccessibleName(QStringLiteral("%1 1-%2").arg(values).arg(CDistinctValueBox::kLeftListSize));
    right_->setAccessibleName(QStringLiteral("%1 %2-%3")
                                  .arg(values)
                                  .arg(CDistinctValueBox::kLeftListSize + 1)
                                  .arg(CDistinctValueBox::kMaxValues));
    // Refresh follows so the "(empty)" caption of the rows without a value also appears in the new
    // language.
    Refresh();
}

void CDistinctPanel::Fill(QListWidget* list, const std::vector<DistinctItem>& items, bool shown) {
    // clear deletes the old items. The caller must hold filling_, since every new item raises
    // itemChanged.
    list->clear();
    for (const DistinctItem& value : items) {
        auto* item = new QListWidgetItem(ToQString(value.value), list);
        // The vector still holds the empty string, so row and index stay paired even though the
        // row shows a caption.
        if (value.value.empty()) {
            // The rows without a value.
            item->setText(QString::fromUtf8(ByLanguage(language_, "(empty)", "(leer)")));
            QFont italic = item->font();
            italic.setItalic(true);
            item->setFont(italic);
        }
        // Items can be checked but not edited, so a row's text never drifts from the box's value.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Room above the line for the dots of "Ö" and the like.
        const QFontMetrics metrics(item->font());
        // The width is the text plus two line heights, for the check box and margin, and the
        // height is one line plus 6 pixels.
        item->setSizeHint(QSize(metrics.horizontalAdvance(item->text()) + 2 * metrics.height(), metrics.height() + 6));
        item->setCheckState(value.ticked ? Qt::Checked : Qt::Unchecked);
    }
    // Both lists are filled even when hidden; only their visibility follows the box.
    list->setVisible(shown);
}

void CDistinctPanel::Refresh() {
    // The flag covers both fills, so neither rebuild writes into the box.
    filling_ = true;
    Fill(left_, box_.LeftList(), box_.LeftListShown());
    Fill(right_, box_.RightList(), box_.RightListShown());
    filling_ = false;
}

}  // namespace kavelo::ui
