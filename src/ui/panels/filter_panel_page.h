#pragma once
// One page of the filter panel stack: the heading the main window sets above
// the controls of one filter box. Each page binds one box of CFilterPanels;
// the box holds the state, the page shows it and hands the user's input back.

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace kavelo::ui {

class CFilterPanelPage : public QWidget {
    Q_OBJECT

public:
    explicit CFilterPanelPage(QWidget* parent = nullptr);

    void SetHeading(const QString& heading);
    QString Heading() const { return heading_->text(); }

    // Refills every control from the box, as after opening a column.
    virtual void Refresh() = 0;
    // Hands what a control still holds unreported (an open cell editor) to the box.
    virtual void Commit() {}
    // Shows the captions of the box's current language.
    virtual void Retranslate() = 0;

protected:
    // The controls go below the heading.
    QVBoxLayout* Body() { return body_; }

private:
    QLabel* heading_;
    QVBoxLayout* body_;
};

}  // namespace kavelo::ui
