// Kavelo: starts the session on the chosen connection and runs the message loop.

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <iostream>

#include "app/velmar_app.h"
#include "ui/main_window.h"
#include "ui/qt_user_prompt.h"

namespace {

// Without a display Qt would abort deep inside; say what is missing instead.
bool DisplayAvailable() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!DisplayAvailable()) {
        std::cerr << "Kavelo needs a graphical display, but neither DISPLAY nor WAYLAND_DISPLAY is set.\n"
                     "Start it from a desktop session, or under xvfb-run.\n";
        return 2;
    }
    QApplication application(argc, argv);
    // Qt adopts the user's locale; numbers in SQL and files are always written the C way.
    std::setlocale(LC_NUMERIC, "C");

    kavelo::ui::CQtUserPrompt prompt([] { return QApplication::activeWindow(); });
    kavelo::InstallPrompt(&prompt);

    kavelo::CVelmarApp session([](kavelo::CVelmarApp& app) {
        auto window = std::make_unique<CVelmar_GUI>(app);
        window->show();
        return window;
    });
    // The connection chooser answers with its first row: the German demonstration database.
    const kavelo::StartUpResult started = session.StartUp(kavelo::GermanDemoConnection());
    if (!started.run_message_loop) return started.exit_code;
    const int exit_code = QApplication::exec();
    kavelo::InstallPrompt(nullptr);
    return exit_code;
}
