#pragma once
// The main window of a session: the table tree, the query designer and the
// result views live here.

#include <QMainWindow>

#include "app/velmar_app.h"

class CVelmar_GUI : public QMainWindow, public kavelo::CSessionWindow {
    Q_OBJECT

public:
    explicit CVelmar_GUI(kavelo::CVelmarApp& session, QWidget* parent = nullptr);

    void SetTitle(const std::string& title) override;

private:
    kavelo::CVelmarApp& session_;
};
