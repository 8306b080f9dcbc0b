#pragma once
// The chart bar above the result grid: the chart's title and axis captions
// and the button that creates the chart, the same export as the ribbon's
// "Create chart" with its three fields.

#include <QWidget>

#include "results/chart_export.h"

class QLabel;
class QLineEdit;
class QPushButton;

class CQuickList_ExcelChartDlg : public QWidget {
    Q_OBJECT

public:
    explicit CQuickList_ExcelChartDlg(kavelo::UiLanguage language, QWidget* parent = nullptr);

    void Relabel(kavelo::UiLanguage language);
    kavelo::ChartTexts Texts() const;
    // Shows the texts without announcing them.
    void SetTexts(const kavelo::ChartTexts& texts);
    QLineEdit* TitleEdit() const { return title_; }
    QPushButton* CreateButton() const { return create_; }

signals:
    void textsEdited();
    void createChart();

private:
    QLabel* title_label_;
    QLabel* x_label_;
    QLabel* y_label_;
    QLineEdit* title_;
    QLineEdit* x_axis_;
    QLineEdit* y_axis_;
    QPushButton* create_;
};
